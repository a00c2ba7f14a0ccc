"""Builds the animals as skinned, animated glTF binaries.

Run headless: blender -b --factory-startup -P tools/models/animals.py -- OUT_DIR [NAME...]

Each animal is a skeleton of bones with radii: the bones' chains become the body through a
skin modifier and a subdivision surface, the vertices are weighted to the bones by their
distance to each bone's surface, and every clip is an action sampled from a pose function.
Coordinates below are the game's: +Y up, +Z forward (the head), metres of the model.
"""

import math
import os
import sys

import bpy
from mathutils import Quaternion, Vector

FPS = 24


def to_blender(p):
    x, y, z = p
    return Vector((x, -z, y))


# ---------------------------------------------------------------------------------------
# Skeletons


class Bone:
    def __init__(self, name, parent, head, tail, r0=0.0, r1=None, skin=True, mirror=True):
        self.name, self.parent = name, parent
        self.head, self.tail = tuple(head), tuple(tail)
        self.r0 = r0
        self.r1 = r0 if r1 is None else r1
        self.skin = skin and r0 > 0
        self.mirror = mirror


def mirrored(bones):
    """Bones whose name ends in .L get a .R copy on the other side."""
    out = []
    for b in bones:
        out.append(b)
        if b.name.endswith(".L"):
            flip = lambda p: (-p[0], p[1], p[2])
            parent = b.parent[:-2] + ".R" if b.parent and b.parent.endswith(".L") else b.parent
            out.append(Bone(b.name[:-2] + ".R", parent, flip(b.head), flip(b.tail), b.r0, b.r1, b.skin))
    return out


def quadruped(p):
    """A four-legged body from a few proportions (see the table of animals)."""
    L, H = p["length"], p["height"]  # body length (hips to chest), hip height
    leg = p.get("leg", H)  # leg length to the ground
    w = p.get("width", 0.08 * L / 0.25)  # half the distance between the legs
    rb = p["body"]  # body radius
    rh = p["head"]  # head radius
    snout = p.get("snout", rh * 1.6)
    neck = p.get("neck", 0.5 * rh)
    rise = p.get("rise", 0.15)  # chest above the hips, as a share of the length
    hz, cz = -L * 0.5, L * 0.5
    hy, cy = H, H + rise * L
    ny, nz = cy + neck * 0.9, cz + neck * 0.9
    bones = [
        Bone("root", None, (0, 0, 0), (0, 0.1 * H, 0), skin=False),
        Bone("hips", "root", (0, hy, hz), (0, (hy + cy) / 2, 0), rb * p.get("hipScale", 1.0), rb),
        Bone("chest", "hips", (0, (hy + cy) / 2, 0), (0, cy, cz), rb, rb * p.get("chestScale", 0.9)),
        Bone("neck", "chest", (0, cy, cz), (0, ny, nz), rb * 0.65, rh * 0.85),
        Bone("head", "neck", (0, ny, nz), (0, ny - 0.15 * rh, nz + snout), rh, rh * p.get("snoutTip", 0.35)),
    ]
    ear = p.get("ear", rh * 0.9)
    er = p.get("earWidth", ear * 0.28)
    ex, ez = rh * p.get("earSpread", 0.55), nz + rh * p.get("earBack", 0.1)
    bones.append(Bone("ear.L", "head", (ex, ny + rh * 0.6, ez), (ex * 1.25, ny + rh * 0.6 + ear, ez - ear * 0.15), er,
                      er * p.get("earTip", 0.3)))
    eye = p.get("eye", rh * 0.22)
    eyeZ = nz + snout * p.get("eyeAt", 0.38)
    eyeY = ny + rh * 0.25
    eyeX = rh * 0.62
    bones.append(Bone("eye.L", "head", (eyeX, eyeY, eyeZ), (eyeX + 0.2 * eye, eyeY, eyeZ + 0.1 * eye), eye, eye))
    nose = p.get("nose", rh * 0.22)
    tip = (0, ny - 0.15 * rh, nz + snout)
    bones.append(Bone("nose", "head", tip, (tip[0], tip[1], tip[2] + nose * 0.3), nose, nose * 0.8, mirror=False))
    # Legs: upper, lower, paw on each side; front under the chest, back under the hips.
    fr, br = p.get("foreLeg", rb * 0.35), p.get("hindLeg", rb * 0.5)
    fz, bz = cz - rb * 0.2, hz + rb * 0.3
    fy0, by0 = cy - rb * 0.3, hy - rb * 0.1
    paw = p.get("paw", fr * 1.6)
    bones += [
        Bone("upperarm.L", "chest", (w, fy0, fz), (w, leg * 0.5, fz + 0.02 * L), fr * 1.25, fr),
        Bone("forearm.L", "upperarm.L", (w, leg * 0.5, fz + 0.02 * L), (w, fr * 0.6, fz), fr, fr * 0.8),
        Bone("hand.L", "forearm.L", (w, fr * 0.6, fz), (w, fr * 0.5, fz + paw), fr * 0.8, fr * 0.7),
        Bone("thigh.L", "hips", (w * 1.05, by0, bz), (w * 1.1, leg * 0.5, bz + 0.12 * L), br * 1.5, br),
        Bone("shin.L", "thigh.L", (w * 1.1, leg * 0.5, bz + 0.12 * L), (w * 1.1, br * 0.5, bz - 0.05 * L), br, br * 0.6),
        Bone("foot.L", "shin.L", (w * 1.1, br * 0.5, bz - 0.05 * L), (w * 1.1, br * 0.45, bz - 0.05 * L + paw * 1.4), br * 0.6, br * 0.5),
    ]
    # Tail: a chain of points with radii.
    tail = p["tail"]
    prev = "hips"
    for i in range(len(tail) - 1):
        (a, ra), (b, rbb) = tail[i], tail[i + 1]
        name = "tail%d" % (i + 1)
        bones.append(Bone(name, prev, a, b, ra, rbb))
        prev = name
    return mirrored(bones)


def legless(p):
    """A snake: a chain of segments along Z with a head at the front."""
    n, length, r = p["segments"], p["length"], p["body"]
    bones = [Bone("root", None, (0, 0, 0), (0, 0.1, 0), skin=False)]
    prev = "root"
    z0 = -length * 0.5
    step = (length - p["headLength"]) / n
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        taper = lambda t: r * (0.25 + 0.75 * min(1.0, t * 2.2)) * (1.0 - 0.15 * t)
        name = "seg%d" % (i + 1)
        bones.append(Bone(name, prev, (0, r, z0 + i * step), (0, r, z0 + (i + 1) * step), taper(t0), taper(t1)))
        prev = name
    zh = z0 + n * step
    rh = p["head"]
    bones.append(Bone("head", prev, (0, r, zh), (0, r * 0.9, zh + p["headLength"]), rh, rh * 0.55))
    bones.append(Bone("jaw", "head", (0, r * 0.7, zh + 0.02), (0, r * 0.55, zh + p["headLength"] * 0.9), 0.0, skin=False))
    eye = rh * 0.3
    bones.append(Bone("eye.L", "head", (rh * 0.7, r + rh * 0.45, zh + p["headLength"] * 0.5),
                      (rh * 0.75, r + rh * 0.45, zh + p["headLength"] * 0.52), eye, eye))
    return mirrored(bones)


# ---------------------------------------------------------------------------------------
# Body, weights and colours


def segment_distance(p, a, b):
    ab = b - a
    t = 0.0 if ab.length_squared == 0 else max(0.0, min(1.0, (p - a).dot(ab) / ab.length_squared))
    return (p - (a + ab * t)).length, t


def build_body(name, bones, subdivisions):
    """The skin-modifier body over the bones' chains, as a plain mesh object."""
    verts, radii, edges, index = [], [], [], {}

    def vertex(p, r):
        key = tuple(round(c, 5) for c in p)
        if key not in index:
            index[key] = len(verts)
            verts.append(to_blender(p))
            radii.append(r)
        else:
            radii[index[key]] = max(radii[index[key]], r)
        return index[key]

    for b in bones:
        if not b.skin:
            continue
        edges.append((vertex(b.head, b.r0), vertex(b.tail, b.r1)))
    mesh = bpy.data.meshes.new(name + "Skeleton")
    mesh.from_pydata(verts, edges, [])
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.use_smooth_shade = True
    skin.branch_smoothing = 0.5
    for i, sv in enumerate(mesh.skin_vertices[0].data):
        sv.radius = (radii[i], radii[i])
    # One root per connected chain.
    parent = list(range(len(verts)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    for a, b in edges:
        parent[find(a)] = find(b)
    roots = set()
    for i in range(len(verts)):
        r = find(i)
        if r not in roots:
            roots.add(r)
            mesh.skin_vertices[0].data[i].use_root = True
    sub = obj.modifiers.new("Subdivision", "SUBSURF")
    sub.levels = subdivisions
    sub.render_levels = subdivisions
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)
    bpy.ops.object.convert(target="MESH")
    obj.select_set(False)
    return obj


def add_membrane(body, bones_by_name, side):
    """The gliding membrane of one side: a sheet from the wrist to the ankle, along the flank."""
    s = 1 if side == "L" else -1
    wrist = bones_by_name["forearm." + side].tail
    ankle = bones_by_name["shin." + side].tail
    inner_front = (s * 0.05, 0.19, 0.1)
    inner_back = (s * 0.055, 0.17, -0.08)
    rows, cols = 6, 3
    mesh = body.data
    base = len(mesh.vertices)
    pts = []
    for i in range(rows + 1):
        u = i / rows
        inner = [inner_front[k] * (1 - u) + inner_back[k] * u for k in range(3)]
        outer = [wrist[k] * (1 - u) + ankle[k] * u for k in range(3)]
        outer[0] = s * max(abs(outer[0]), 0.075)
        outer[1] += 0.02 + 0.03 * math.sin(math.pi * u)
        for j in range(cols + 1):
            v = j / cols
            p = [inner[k] * (1 - v) + outer[k] * v for k in range(3)]
            p[0] += s * 0.012 * math.sin(math.pi * v)  # a slight outward billow
            pts.append(to_blender(p))
    # The back face has its own vertices so that each face keeps its own normal.
    count = len(pts)
    mesh.vertices.add(2 * count)
    for k, p in enumerate(pts):
        mesh.vertices[base + k].co = p
        mesh.vertices[base + count + k].co = p - Vector((s * 0.002, 0, 0))
    faces = []
    for i in range(rows):
        for j in range(cols):
            a = base + i * (cols + 1) + j
            faces.append((a, a + 1, a + cols + 2, a + cols + 1) if s > 0 else (a, a + cols + 1, a + cols + 2, a + 1))
    # Both faces of the sheet: the back copy shares the vertices with the winding reversed.
    faces += [tuple(vi + count for vi in reversed(f)) for f in faces]
    loop_start = len(mesh.loops)
    poly_start = len(mesh.polygons)
    mesh.loops.add(4 * len(faces))
    mesh.polygons.add(len(faces))
    for n, f in enumerate(faces):
        poly = mesh.polygons[poly_start + n]
        poly.loop_start = loop_start + 4 * n
        poly.loop_total = 4
        poly.use_smooth = True
        for k, vi in enumerate(f):
            mesh.loops[loop_start + 4 * n + k].vertex_index = vi
    mesh.update(calc_edges=True)
    weights = {}
    for i in range(rows + 1):
        u = i / rows
        for j in range(cols + 1):
            v = j / cols
            k = base + i * (cols + 1) + j
            weights[k] = weights[k + count] = {
                "chest": (1 - u) * (1 - v),
                "hips": u * (1 - v),
                "forearm." + side: (1 - u) * v,
                "shin." + side: u * v,
            }
    return weights


def weigh(body, bones, fixed):
    """Vertex groups: each vertex to the bones whose surface is nearest (four at most)."""
    groups = {b.name: body.vertex_groups.new(name=b.name) for b in bones}
    segs = [(b, to_blender(b.head), to_blender(b.tail)) for b in bones if b.r0 > 0 or b.name == "jaw"]
    for v in body.data.vertices:
        if v.index in fixed:
            chosen = [(w, n) for n, w in fixed[v.index].items() if w > 1e-4]
        else:
            scored = []
            for b, a, t in segs:
                d, f = segment_distance(v.co, a, t)
                r = b.r0 + (b.r1 - b.r0) * f
                scored.append((max(d - r, 0.0) + 0.15 * r, b.name))
            scored.sort()
            best = scored[0][0]
            chosen = [(1.0 / (s + 1e-4) ** 4, n) for s, n in scored[:4] if s < best * 1.6 + 0.004]
        total = sum(w for w, _ in chosen)
        for w, n in chosen:
            groups[n].add([v.index], w / total, "REPLACE")


def paint(body, colour_of):
    """A colour per vertex from the animal's colour function (position in game coordinates)."""
    mesh = body.data
    attr = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    mesh.calc_normals_split()
    for v in mesh.vertices:
        x, y, z = v.co.x, v.co.z, -v.co.y
        n = (v.normal.x, v.normal.z, -v.normal.y)
        c = colour_of((x, y, z), n, v)
        # Whole steps of 1/255: normals may differ in the last bit between runs.
        # Alpha 0 marks the second region (the membrane), which the renderer paints with its own material.
        alpha = c[3] if len(c) > 3 else 1.0
        attr.data[v.index].color = tuple(round(max(0.0, min(1.0, x)) * 255) / 255 for x in c[:3]) + (alpha,)
    mesh.color_attributes.active_color = attr


def nearest_bone_of(body):
    names = {g.index: g.name for g in body.vertex_groups}

    def of(v):
        best, name = -1.0, ""
        for g in v.groups:
            if g.weight > best:
                best, name = g.weight, names[g.group]
        return name

    return of


# ---------------------------------------------------------------------------------------
# Rig and clips


def build_armature(name, bones):
    arm = bpy.data.armatures.new(name + "Rig")
    obj = bpy.data.objects.new(name + "Rig", arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for b in bones:
        eb = arm.edit_bones.new(b.name)
        eb.head, eb.tail = to_blender(b.head), to_blender(b.tail)
        eb.roll = 0
    for b in bones:
        if b.parent:
            arm.edit_bones[b.name].parent = arm.edit_bones[b.parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


# Pose angles are degrees about the model's axes: pitch lifts what points forward (the head
# up, a leg forward), yaw turns towards +X, roll turns about the forward axis.
AXES = {"pitch": Vector((-1, 0, 0)), "yaw": Vector((0, 0, 1)), "roll": Vector((0, -1, 0))}


def apply_pose(rig, pose):
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    for name, value in pose.items():
        if name == "offset":
            pb = rig.pose.bones["root"]
            rest = pb.bone.matrix_local.to_quaternion()
            pb.location = rest.inverted() @ to_blender(value)
            continue
        if name not in rig.pose.bones:
            continue
        pb = rig.pose.bones[name]
        rest = pb.bone.matrix_local.to_quaternion().inverted()
        q = Quaternion()
        for axis, angle in zip(("yaw", "pitch", "roll"), (value[1], value[0], value[2])):
            if angle:
                q = q @ Quaternion(rest @ AXES[axis], math.radians(angle))
        pb.rotation_quaternion = q


def record_clip(rig, clip_name, length, pose_at):
    """One action per clip, on its own track so that the exporter writes it as one animation."""
    action = bpy.data.actions.new(clip_name)
    rig.animation_data_create()
    rig.animation_data.action = action
    frames = max(2, round(length * FPS))
    for f in range(frames + 1):
        apply_pose(rig, pose_at(f / frames))
        for pb in rig.pose.bones:
            pb.keyframe_insert("rotation_quaternion", frame=f)
            if pb.name == "root":
                pb.keyframe_insert("location", frame=f)
    rig.animation_data.action = None
    track = rig.animation_data.nla_tracks.new()
    track.name = clip_name
    track.strips.new(clip_name, 0, action)


def lerp(a, b, t):
    return a + (b - a) * t


def wave(p, shift=0.0):
    return math.sin(2 * math.pi * (p + shift))


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def merge(*poses):
    out = {}
    for pose in poses:
        for k, v in pose.items():
            if k in out and k != "offset":
                out[k] = tuple(a + b for a, b in zip(out[k], v))
            else:
                out[k] = v
    return out


def sides(pose):
    """Copies .L entries to .R with yaw and roll mirrored, unless .R is given."""
    out = dict(pose)
    for k, v in pose.items():
        if k.endswith(".L") and k[:-2] + ".R" not in pose:
            out[k[:-2] + ".R"] = (v[0], -v[1], -v[2])
    return out


def tail_curl(n, pitch, sway=0.0):
    return {"tail%d" % i: (pitch * (0.6 + 0.2 * i), sway * i, 0) for i in range(1, n + 1)}


def gait(p, swing, lift, bob, tail_n, tail_pitch, bound=False):
    """Legs swing in pairs (diagonal for a walk, fore and hind together for a bound)."""
    fore = wave(p)
    hind = wave(p, 0.5 if not bound else 0.25)
    pose = {
        "upperarm.L": (swing * fore, 0, 0),
        "forearm.L": (-lift * max(0.0, -wave(p, 0.1)), 0, 0),
        "upperarm.R": (swing * (fore if bound else -fore), 0, 0),
        "forearm.R": (-lift * max(0.0, wave(p, 0.1) if not bound else -wave(p, 0.1)), 0, 0),
        "thigh.L": (swing * hind, 0, 0),
        "shin.L": (lift * max(0.0, wave(p, 0.6)), 0, 0),
        "thigh.R": (swing * (hind if bound else -hind), 0, 0),
        "shin.R": (lift * max(0.0, -wave(p, 0.6) if not bound else wave(p, 0.6)), 0, 0),
        "chest": (3 * wave(p, 0.25) if bound else 0, 0, 0),
        "hips": (-4 * wave(p, 0.25) if bound else 0, 0, 0),
        "head": (-2 * wave(p, 0.3), 0, 0),
        "offset": (0, bob * abs(wave(p, 0.125 if bound else 0.0)), 0),
    }
    pose.update(tail_curl(tail_n, tail_pitch + 6 * wave(p, 0.4), 0))
    return pose


def quadruped_clips(tail_n, tail_rest, size, extra):
    """The clips every four-legged creature has; `extra` adds or replaces by name."""
    s = size

    def idle(p):
        return merge({"chest": (1.5 * wave(p), 0, 0), "head": (3 * wave(p, 0.2), 8 * wave(p * 0.5), 0),
                      "ear.L": (0, 0, 6 * max(0.0, wave(p * 2)))}, tail_curl(tail_n, tail_rest, 3 * wave(p)))

    def hurt(p):
        k = math.sin(math.pi * p)
        return merge({"chest": (-10 * k, 0, 8 * k), "head": (20 * k, 15 * k, 0), "hips": (6 * k, 0, 0),
                      "offset": (0, 0, -0.08 * s * k)}, tail_curl(tail_n, tail_rest + 15 * k))

    def death(p):
        k = ease(p / 0.7)
        return merge({"root": (0, 0, 90 * k), "offset": (0, -0.1 * s * k, 0), "head": (-25 * k, 0, 0),
                      "upperarm.L": (25 * k, 0, 0), "thigh.L": (-25 * k, 0, 0),
                      "upperarm.R": (35 * k, 0, 0), "thigh.R": (-35 * k, 0, 0)}, tail_curl(tail_n, tail_rest * (1 - k)))

    def bite(p):
        k = math.sin(math.pi * min(1.0, p / 0.6))
        return merge({"chest": (-6 * k, 0, 0), "neck": (-15 * k, 0, 0), "head": (10 * k, 0, 0),
                      "offset": (0, 0, 0.1 * s * k)}, tail_curl(tail_n, tail_rest + 10 * k))

    def lunge(p):
        k = math.sin(math.pi * min(1.0, p / 0.7))
        return merge({"chest": (12 * k, 0, 0), "head": (-10 * k, 0, 0), "upperarm.L": (40 * k, 0, 0),
                      "thigh.L": (-35 * k, 0, 0), "offset": (0, 0.2 * s * k, 0.35 * s * k)},
                     tail_curl(tail_n, tail_rest - 20 * k))

    clips = {
        "idle": (1.5, idle),
        "walk": (1.0, lambda p: gait(p, 25, 30, 0.02 * s, tail_n, tail_rest)),
        "run": (0.6, lambda p: gait(p, 45, 50, 0.08 * s, tail_n, tail_rest - 10, bound=True)),
        "bite": (0.6, bite),
        "lunge": (0.6, lunge),
        "hurt": (0.35, hurt),
        "death": (1.2, death),
    }
    clips.update(extra)
    return {k: (length, (lambda f: (lambda p: sides(f(p))))(fn)) for k, (length, fn) in clips.items()}


def squirrel_clips(child=False):
    """The squirrel's clips: every state of the player's animator, and the child's."""
    t = 4

    def look(p):
        k = math.sin(2 * math.pi * p)
        return {"chest": (10, 0, 0), "neck": (10, 35 * k, 0), "head": (5, 20 * k, 8 * k),
                "ear.L": (0, 0, 10 * abs(k)), **tail_curl(t, 22, 4 * k)}

    def jump(p):
        k = math.sin(math.pi * p)
        return {"chest": (20 * k, 0, 0), "upperarm.L": (40 * k, 0, 0), "thigh.L": (-50 * k, 0, 0),
                "shin.L": (30 * k, 0, 0), "offset": (0, 0.05 * k, 0), **tail_curl(t, 10 - 20 * k)}

    def glide(p):
        w = wave(p)
        return {"root": (0, 0, 2 * w), "chest": (-5, 0, 0), "head": (12, 0, 0),
                "upperarm.L": (62, 0, 82), "forearm.L": (-5, 0, 5),
                "thigh.L": (-62, 0, 80), "shin.L": (-5, 0, -5),
                "offset": (0, 0.06, 0), **tail_curl(t, 25 + 3 * w)}

    def land(p):
        k = math.sin(math.pi * p)
        return {"chest": (-15 * k, 0, 0), "head": (10 * k, 0, 0), "upperarm.L": (20 * k, 0, 0),
                "forearm.L": (-30 * k, 0, 0), "thigh.L": (25 * k, 0, 0), "shin.L": (-30 * k, 0, 0),
                "offset": (0, -0.05 * k, 0), **tail_curl(t, 18 + 10 * k)}

    # On a trunk the game turns the whole body onto the bark: the clips keep it in its own
    # frame, belly to the bark, legs spread round the trunk. Down is the same grip backwards.
    grip = {"upperarm.L": (0, 0, 28), "thigh.L": (0, 0, 30), "offset": (0, -0.02, 0)}

    def climb(direction):
        def pose(p):
            g = gait(p if direction > 0 else 1 - p, 30, 25, 0.0, t, 0, bound=True)
            g.update({"head": (10 if direction > 0 else -25, 0, 0), "offset": grip["offset"]})
            for leg in ("upperarm.L", "upperarm.R", "thigh.L", "thigh.R"):
                spread = grip[leg[:-2] + ".L"][2]
                g[leg] = (g[leg][0], 0, spread if leg.endswith(".L") else -spread)
            g.update(tail_curl(t, 28 + 5 * wave(p)))
            return g
        return pose

    def hold(p):
        return {**grip, "head": (15 + 5 * wave(p), 25 * wave(p * 0.5), 0), "upperarm.L": (20, 0, 30),
                "thigh.L": (-10, 0, 32), **tail_curl(t, 25, 2 * wave(p))}

    def eat(p):
        nib = math.sin(2 * math.pi * p * 4)
        return {"hips": (35, 0, 0), "chest": (25, 0, 0), "head": (-15 + 4 * nib, 0, 0),
                "upperarm.L": (70, 0, 12), "forearm.L": (40 + 3 * nib, 0, 0), "thigh.L": (-30, 0, 0),
                "offset": (0, 0.02, -0.04), **tail_curl(t, 10)}

    def drink(p):
        lap = math.sin(2 * math.pi * p * 3)
        return {"chest": (-25, 0, 0), "neck": (-20, 0, 0), "head": (-10 + 6 * lap, 0, 0),
                "upperarm.L": (10, 0, 0), **tail_curl(t, 20)}

    def dig(p):
        s = wave(p * 3)
        return {"chest": (-30, 0, 0), "head": (-15, 0, 0), "upperarm.L": (30 * s, 0, 0),
                "upperarm.R": (-30 * s, 0, 0), "forearm.L": (-30 * max(0.0, s), 0, 0),
                "forearm.R": (-30 * max(0.0, -s), 0, 0), "thigh.L": (-10, 0, 0), **tail_curl(t, 30, 5 * s)}

    def dead(p):
        return {"root": (0, 0, 90), "offset": (0, -0.05, 0), "head": (-25, 0, 0), "upperarm.L": (25, 0, 0),
                "thigh.L": (-25, 0, 0), "upperarm.R": (35, 0, 0), "thigh.R": (-35, 0, 0), **tail_curl(t, 0)}

    def respawn(p):
        k = ease(p)
        d = dead(0)
        pose = {name: tuple(v * (1 - k) for v in val) for name, val in d.items() if name != "offset"}
        pose["offset"] = (0, 0.1 * math.sin(math.pi * p) - 0.05 * (1 - k), 0)
        return pose

    def sleep(p):
        b = 1.5 * wave(p)
        return {"offset": (0, -0.06, 0), "chest": (-10 + b, 0, 0), "neck": (-20, 25, 0), "head": (-20, 35, 0),
                "upperarm.L": (60, 0, 0), "thigh.L": (50, 0, 0), "shin.L": (-60, 0, 0),
                "tail1": (60, 20, 0), "tail2": (40, 30, 0), "tail3": (30, 30, 0), "tail4": (20, 20, 0)}

    def ride(p):
        return {"offset": (0, -0.04, 0), "chest": (-8, 0, 0), "head": (8 + 3 * wave(p), 10 * wave(p * 0.5), 0),
                "upperarm.L": (30, 0, -20), "thigh.L": (40, 0, -20), **tail_curl(t, 25)}

    def sit(p):
        return {"hips": (30, 0, 0), "chest": (15, 0, 0), "head": (-10 + 3 * wave(p), 12 * wave(p * 0.5), 0),
                "upperarm.L": (35, 0, 0), "thigh.L": (60, 0, 0), "shin.L": (-60, 0, 0),
                "offset": (0, -0.02, -0.03), **tail_curl(t, 15)}

    extra = {
        "look": (3.0, look), "jump": (0.5, jump), "glide": (1.0, glide), "land": (0.35, land),
        "climb_up": (0.5, climb(1)), "climb_down": (0.6, climb(-1)), "climb_hold": (2.0, hold),
        "eat": (1.0, eat), "drink": (1.0, drink), "dig": (0.8, dig), "dead": (2.0, dead),
        "respawn": (1.0, respawn), "sleep": (3.0, sleep),
    }
    if child:
        extra.update({"ride": (2.0, ride), "sit": (2.0, sit)})
    return quadruped_clips(t, 20, 0.35, extra)


def snake_clips(n):
    def slither(amplitude, waves):
        def pose(p):
            out = {"seg%d" % i: (0, amplitude * wave(p + i / n * waves), 0) for i in range(1, n + 1)}
            out["head"] = (0, -amplitude * 0.5 * wave(p + waves), 0)
            return out
        return pose

    def strike(reach):
        def pose(p):
            k = math.sin(math.pi * min(1.0, p / 0.6))
            out = slither(8, 1.0)(0)
            out.update({"seg%d" % (n - 2): (20 * k, 0, 0), "seg%d" % (n - 1): (15 * k, 0, 0), "seg%d" % n: (-20 * k, 0, 0),
                        "head": (-10 * k, 0, 0), "jaw": (-35 * k, 0, 0), "offset": (0, 0, reach * k)})
            return out
        return pose

    def hurt(p):
        k = math.sin(math.pi * p)
        out = {"seg%d" % i: (0, 25 * k * (1 if i % 2 else -1), 0) for i in range(1, n + 1)}
        out["head"] = (25 * k, 0, 0)
        return out

    def death(p):
        k = ease(p / 0.8)
        out = {"seg%d" % i: (0, 10 * (1 - k) * wave(i / n), 25 * k) for i in range(1, n + 1)}
        out["root"] = (0, 0, 150 * k)
        out["offset"] = (0, 0.03 * k, 0)
        out["jaw"] = (-20 * k, 0, 0)
        return out

    def idle(p):
        out = slither(10, 0.7)(0.0)
        out.update({"seg%d" % n: (15, 0, 0), "head": (-10 + 4 * wave(p), 10 * wave(p * 0.5), 0), "jaw": (-6 * max(0.0, wave(p * 3)), 0, 0)})
        return out

    return {"idle": (1.5, idle), "walk": (1.0, slither(18, 1.2)), "run": (0.6, slither(26, 1.3)),
            "bite": (0.6, strike(0.1)), "lunge": (0.6, strike(0.35)), "hurt": (0.35, hurt), "death": (1.2, death)}


# ---------------------------------------------------------------------------------------
# Colours


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def coat(back, belly, marks):
    """A colour function: `back` above, `belly` below, then the first of `marks` that claims
    the vertex, given the vertex's bone."""

    def colour(p, n, bone):
        c = mix(back, belly, (-n[1] + 0.1) * 2.5)
        for test, value in marks:
            got = test(p, n, bone)
            if got:
                c = value if not callable(value) else value(p, n, c)
        return c

    return colour


def on(*names):
    return lambda p, n, bone: any(bone.startswith(x) for x in names)


DARK = (0.04, 0.03, 0.03)
PINK = (0.85, 0.55, 0.52)


# ---------------------------------------------------------------------------------------
# The animals


def squirrel_shape(scale=1.0, round_=1.0, ears=1.0):
    s = scale
    return {
        "length": 0.22 * s, "height": 0.19 * s, "leg": 0.17 * s, "width": 0.055 * s,
        "body": 0.085 * s * round_, "head": 0.07 * s * round_, "snout": 0.075 * s, "neck": 0.05 * s,
        "rise": 0.25, "hipScale": 1.15, "ear": 0.045 * s * ears, "earWidth": 0.022 * s, "earTip": 0.55, "earSpread": 0.55,
        "eye": 0.017 * s, "eyeAt": 0.3, "nose": 0.012 * s, "foreLeg": 0.022 * s, "hindLeg": 0.036 * s,
        "paw": 0.03 * s,
        "tail": [((0, 0.2 * s, -0.13 * s), 0.05 * s), ((0, 0.26 * s, -0.27 * s), 0.075 * s),
                 ((0, 0.38 * s, -0.34 * s), 0.095 * s), ((0, 0.53 * s, -0.33 * s), 0.105 * s),
                 ((0, 0.64 * s, -0.25 * s), 0.075 * s)],
    }


def squirrel_coat(back, belly, tail_tip=None):
    marks = [(on("eye", "nose"), DARK),
             (on("ear"), lambda p, n, c: mix(c, DARK, 0.35)),
             (on("hand", "foot"), lambda p, n, c: mix(c, DARK, 0.2))]
    if tail_tip:
        marks.append((lambda p, n, bone: bone == "tail4", tail_tip))
    return coat(back, belly, marks)


ANIMALS = {
    # The player's squirrel: the store's skin texture gives its fur; the colours here only
    # lighten the belly and darken the eyes, nose and ears.
    "Squirrel": dict(shape=squirrel_shape(), build=quadruped, membrane=True, subdivisions=2,
                     coat=squirrel_coat((0.8, 0.8, 0.8), (1.0, 1.0, 0.97)), clips=squirrel_clips()),
    "WildSquirrel": dict(shape=squirrel_shape(), build=quadruped, membrane=False, subdivisions=2,
                         coat=squirrel_coat((0.5, 0.4, 0.33), (0.86, 0.82, 0.75), (0.6, 0.5, 0.42)),
                         clips=squirrel_clips()),
    "SquirrelChild": dict(shape=squirrel_shape(1.0, 1.25, 1.2), build=quadruped, membrane=False, subdivisions=2,
                          coat=squirrel_coat((0.62, 0.46, 0.32), (0.92, 0.86, 0.76)), clips=squirrel_clips(True)),
    "Mouse": dict(
        shape={"length": 0.1, "height": 0.06, "leg": 0.05, "width": 0.028, "body": 0.045, "head": 0.032,
               "snout": 0.05, "neck": 0.02, "rise": 0.1, "hipScale": 1.2, "ear": 0.03, "earWidth": 0.018,
               "earSpread": 0.7, "eye": 0.008, "eyeAt": 0.35, "nose": 0.007, "foreLeg": 0.009, "hindLeg": 0.013,
               "snoutTip": 0.2,
               "tail": [((0, 0.05, -0.07), 0.01), ((0, 0.04, -0.14), 0.007), ((0, 0.03, -0.21), 0.005),
                        ((0, 0.02, -0.28), 0.003)]},
        build=quadruped, subdivisions=1,
        coat=coat((0.45, 0.38, 0.32), (0.78, 0.74, 0.68),
                  [(on("eye", "nose"), DARK), (on("ear", "tail", "hand", "foot"), PINK)]),
        clips=quadruped_clips(3, -5, 0.12, {})),
    "Wolf": dict(
        shape={"length": 0.62, "height": 0.66, "leg": 0.62, "width": 0.12, "body": 0.22, "head": 0.15,
               "snout": 0.26, "neck": 0.22, "rise": 0.12, "hipScale": 0.85, "chestScale": 1.0, "ear": 0.12,
               "earWidth": 0.05, "earSpread": 0.55, "eye": 0.025, "eyeAt": 0.2, "nose": 0.03, "foreLeg": 0.07,
               "hindLeg": 0.095, "snoutTip": 0.4,
               "tail": [((0, 0.72, -0.38), 0.05), ((0, 0.62, -0.6), 0.08), ((0, 0.45, -0.75), 0.08),
                        ((0, 0.3, -0.82), 0.04)]},
        build=quadruped, subdivisions=1,
        coat=coat((0.42, 0.41, 0.4), (0.82, 0.8, 0.74),
                  [(on("eye", "nose"), DARK), (on("ear"), (0.3, 0.28, 0.27)),
                   (lambda p, n, bone: bone == "head" and p[2] > 0.45 and n[1] < 0.3, (0.85, 0.83, 0.78)),
                   (on("tail3", "tail4"), (0.22, 0.21, 0.2))]),
        clips=quadruped_clips(4, -25, 1.0, {})),
    "Badger": dict(
        shape={"length": 0.5, "height": 0.28, "leg": 0.22, "width": 0.13, "body": 0.18, "head": 0.11,
               "snout": 0.2, "neck": 0.08, "rise": 0.0, "hipScale": 1.1, "chestScale": 0.95, "ear": 0.035,
               "earWidth": 0.03, "earSpread": 0.6, "earBack": -0.2, "eye": 0.016, "eyeAt": 0.4, "nose": 0.025,
               "foreLeg": 0.045, "hindLeg": 0.055, "snoutTip": 0.3, "paw": 0.07,
               "tail": [((0, 0.3, -0.32), 0.05), ((0, 0.28, -0.45), 0.035)]},
        build=quadruped, subdivisions=1,
        coat=coat((0.55, 0.55, 0.53), (0.12, 0.11, 0.1),
                  [(on("upperarm", "forearm", "hand", "thigh", "shin", "foot"), (0.08, 0.07, 0.07)),
                   (on("head", "eye", "nose", "ear"),
                    lambda p, n, c: DARK if 0.028 < abs(p[0]) < 0.07 and n[1] > -0.3 else (0.93, 0.92, 0.88)),
                   (on("nose"), DARK)]),
        clips=quadruped_clips(2, 15, 0.6, {})),
    "Snake": dict(
        shape={"segments": 10, "length": 1.3, "body": 0.05, "head": 0.058, "headLength": 0.11},
        build=legless, subdivisions=1,
        coat=coat((0.25, 0.32, 0.14), (0.78, 0.72, 0.38),
                  [(on("eye"), DARK),
                   (lambda p, n, bone: n[1] > 0.2 and bone.startswith("seg") and math.sin(p[2] * 45) > 0.55,
                    (0.12, 0.14, 0.08))]),
        clips=snake_clips(10)),
}


def clear_scene():
    for obj in list(bpy.data.objects):
        bpy.data.objects.remove(obj, do_unlink=True)
    for collection in (bpy.data.meshes, bpy.data.armatures, bpy.data.actions, bpy.data.materials):
        for item in list(collection):
            collection.remove(item)


def build_animal(name, recipe):
    clear_scene()
    bones = recipe["build"](recipe["shape"])
    by_name = {b.name: b for b in bones}
    body = build_body(name, bones, recipe.get("subdivisions", 1))
    fixed = {}
    if recipe.get("membrane"):
        for side in ("L", "R"):
            fixed.update(add_membrane(body, by_name, side))
    weigh(body, bones, fixed)
    bone_of = nearest_bone_of(body)
    colour_fn = recipe["coat"]

    def colour(p, n, v):
        c = colour_fn(p, n, bone_of(v))
        if v.index in fixed:
            c = tuple(mix(colour_fn(p, (0, -1, 0), "chest"), (1, 1, 1), 0.15)) + (0.0,)
        return c

    paint(body, colour)
    rig = build_armature(name, bones)
    body.parent = rig
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = rig
    for clip_name, (length, pose_at) in sorted(recipe["clips"].items()):
        record_clip(rig, clip_name, length, pose_at)
    apply_pose(rig, {})
    return body, rig


def export(path):
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_colors=True, export_normals=True, export_texcoords=False,
        export_materials="NONE", export_skins=True, export_animations=True, export_nla_strips=True,
        export_force_sampling=True, export_optimize_animation_size=True, export_def_bones=False,
        export_yup=True, export_apply=False, export_cameras=False, export_lights=False, export_extras=False)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else "content/models"
    names = argv[1:] or sorted(ANIMALS)
    os.makedirs(out, exist_ok=True)
    for name in names:
        build_animal(name, ANIMALS[name])
        export(os.path.join(out, name + ".glb"))
        print("model %s: %d vertices" % (name, len(bpy.data.objects[name].data.vertices)))


main()
