"""Renders a contact sheet of a model's clips: one row per clip, frames across.

blender -b --factory-startup -P tools/models/preview.py -- MODEL.glb OUT.png [FRAMES [CLIP...]]

Cycles on the CPU, few samples and no denoising, so that it runs on any machine.
"""

import math
import os
import sys
import tempfile

import bpy
import numpy as np
from mathutils import Vector

argv = sys.argv[sys.argv.index("--") + 1:]
model, out = argv[0], argv[1]
frames = int(argv[2]) if len(argv) > 2 else 4
wanted = argv[3:]
FRAME = os.path.join(tempfile.gettempdir(), "preview-%d.png" % os.getpid())
SIZE = int(os.environ.get("PREVIEW_SIZE", "192"))

# The packaged importer still uses numpy's removed alias.
if not hasattr(np, "bool"):
    np.bool = bool

for obj in list(bpy.data.objects):
    bpy.data.objects.remove(obj, do_unlink=True)
bpy.ops.import_scene.gltf(filepath=model)
meshes = [o for o in bpy.data.objects if o.type == "MESH"]
rig = next(o for o in bpy.data.objects if o.type == "ARMATURE")

material = bpy.data.materials.new("Coat")
material.use_nodes = True
nodes = material.node_tree.nodes
shader = nodes["Principled BSDF"]
attr = nodes.new("ShaderNodeVertexColor")
# PREVIEW_TINT="r,g,b" multiplies the model's colours, as a skin texture does in the game.
tint = nodes.new("ShaderNodeMixRGB")
tint.blend_type = "MULTIPLY"
tint.inputs["Fac"].default_value = 1.0
rgb = [float(c) for c in os.environ.get("PREVIEW_TINT", "1,1,1").split(",")]
tint.inputs["Color2"].default_value = (rgb[0], rgb[1], rgb[2], 1.0)
material.node_tree.links.new(attr.outputs["Color"], tint.inputs["Color1"])
material.node_tree.links.new(tint.outputs["Color"], shader.inputs["Base Color"])
shader.inputs["Roughness"].default_value = 0.8
for m in meshes:
    m.data.materials.clear()
    m.data.materials.append(material)

# Frame the model from the front-left, a little above.
low, high = Vector((1e9,) * 3), Vector((-1e9,) * 3)
for m in meshes:
    for v in m.data.vertices:
        p = m.matrix_world @ v.co
        low = Vector(map(min, low, p))
        high = Vector(map(max, high, p))
centre, extent = (low + high) / 2, (high - low).length
cam_data = bpy.data.cameras.new("Cam")
cam_data.type = "ORTHO"
cam_data.ortho_scale = extent * 0.95
cam = bpy.data.objects.new("Cam", cam_data)
bpy.context.scene.collection.objects.link(cam)
VIEWS = {"front": (1.0, -1.2, 0.6), "top": (0.3, 0.5, 1.0), "side": (1.0, 0.0, 0.25)}
direction = Vector(VIEWS[os.environ.get("PREVIEW_VIEW", "front")]).normalized()
cam.location = centre + direction * extent * 3
cam.rotation_euler = (centre - cam.location).to_track_quat("-Z", "Y").to_euler()
scene = bpy.context.scene
scene.camera = cam
sun_data = bpy.data.lights.new("Sun", "SUN")
sun_data.energy = 2.2
sun = bpy.data.objects.new("Sun", sun_data)
sun.rotation_euler = (math.radians(40), math.radians(10), math.radians(30))
scene.collection.objects.link(sun)
scene.world = bpy.data.worlds.new("Sky")
scene.world.color = (0.55, 0.62, 0.7)
scene.view_settings.view_transform = "Standard"
scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 12
scene.cycles.use_denoising = False
scene.render.resolution_x = scene.render.resolution_y = SIZE
scene.render.film_transparent = False
scene.render.image_settings.file_format = "PNG"

tracks = {t.name: t for t in rig.animation_data.nla_tracks} if rig.animation_data else {}
actions = {a.name.rsplit("_", 1)[0]: a for a in bpy.data.actions}  # the importer appends "_RIGNAME"
names = wanted or sorted(actions)
sheet = np.zeros((SIZE * len(names), SIZE * frames, 4), dtype=np.float32)
for t in tracks.values():
    t.mute = True
for row, name in enumerate(names):
    action = actions[name]
    rig.animation_data.action = action
    start, end = action.frame_range
    for col in range(frames):
        scene.frame_set(round(start + (end - start) * col / max(frames - 1, 1)))
        scene.render.filepath = FRAME
        bpy.ops.render.render(write_still=True)
        img = bpy.data.images.load(FRAME)
        px = np.array(img.pixels[:], dtype=np.float32).reshape(SIZE, SIZE, 4)
        bpy.data.images.remove(img)
        y0 = SIZE * (len(names) - 1 - row)
        sheet[y0:y0 + SIZE, col * SIZE:(col + 1) * SIZE] = px
    print("rendered", name)
image = bpy.data.images.new("Sheet", SIZE * frames, SIZE * len(names), alpha=True)
image.pixels = sheet.ravel()
image.filepath_raw = out
image.file_format = "PNG"
image.save()
