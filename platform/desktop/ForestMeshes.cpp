/*
 * Builds each forest shape in code: Generate compares the name with a fixed list and hands literal
 * sizes to a helper. The helpers assemble MeshBuilder primitives with Append and Place, and some
 * then scale the texture coordinates of the whole so that the texture repeats. Nothing is kept
 * between calls and the irregularity comes from fixed seeds, so it does not vary from run to run.
 * Detail 0 takes more segments and often extra parts; other values take the coarse path.
 */
#include "platform/desktop/ForestMeshes.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "platform/desktop/MeshBuilder.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;

// Multiplies the coordinates already there, so it runs once, after the parts it should cover have
// been appended.
void RepeatUv(MeshData& mesh, float u, float v) {
    for (MeshVertex& vertex : mesh.vertices) vertex.uv *= engine::Vector2(u, v);
}

// Moves each vertex along its normal by a repeatable amount: lumpy, hand-made looking blobs.
void Roughen(MeshData& mesh, float amount, std::uint32_t seed) {
    for (MeshVertex& v : mesh.vertices) {
        // Positions snap to sixteenths before hashing, so a tiny rounding difference between
        // vertices that share a place rarely sends them different ways and opens a crack.
        const auto qx = static_cast<std::int32_t>(std::lround(v.position.x * 16));
        const auto qy = static_cast<std::int32_t>(std::lround(v.position.y * 16));
        const auto qz = static_cast<std::int32_t>(std::lround(v.position.z * 16));
        std::uint32_t h = seed ^ (static_cast<std::uint32_t>(qx) * 73856093u) ^
                          (static_cast<std::uint32_t>(qy) * 19349663u) ^ (static_cast<std::uint32_t>(qz) * 83492791u);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        // The low 16 bits become -0.5..0.5, so an amount of 0.18 shifts a vertex by at most 0.09
        // along a unit normal, before the caller's placement stretches the mesh.
        const float r = static_cast<float>(h & 0xffff) / 65535.0f - 0.5f;
        v.position += v.normal * (r * amount);
    }
}

// Spreads branches evenly in height, both ends included. Four from 4.2 to 6.99 start at 4.2, 5.13,
// 6.06 and 6.99; a single one starts at `from`, which also avoids dividing by zero.
MeshData Branches(int count, float from, float to, float length, float thickness, int segments) {
    MeshData mesh;
    const MeshData branch = MeshBuilder::Cylinder(segments, thickness, thickness * 0.3f, length, false);
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // Each branch turns 137.5 degrees past the last, so four of them face 0, 137.5, 275 and
        // 52.5 and none sits straight above another. The tilt eases from -55 to -45 along the way.
        mesh.Append(branch,
                    MeshBuilder::Place({0, from + (to - from) * t, 0}, Vector3(1), {0, 137.5f * i, -55 + 10 * t}));
    }
    return mesh;
}

// The flare and branch arguments count only at detail 0; the far trunk is the bare tapering
// cylinder.
MeshData Trunk(int detail, float bottom, float top, float height, float flare, int branches, float branchFrom,
               float branchLength) {
    const int segments = detail == 0 ? 8 : 5;
    MeshData mesh;
    mesh.Append(MeshBuilder::Cylinder(segments, bottom, top, height, false), Matrix4(1));
    if (detail == 0) {
        mesh.Append(MeshBuilder::Cylinder(segments, bottom * flare, bottom, 0.6f, false), Matrix4(1));
        if (branches > 0)
            mesh.Append(Branches(branches, branchFrom, height * 0.92f, branchLength, bottom * 0.3f, 4), Matrix4(1));
    }
    // Ties the repeats to the height so that bark keeps one scale lengthwise on trunks of
    // different heights: 7.6 gives 3.04 repeats, 12.5 gives 5.
    RepeatUv(mesh, 1, height / 2.5f);
    return mesh;
}

// The far version keeps just the first `nearCount` blobs, so the list must begin with those that
// carry the silhouette. At detail 0 the count is ignored.
MeshData Blobs(int detail, std::initializer_list<std::pair<Vector3, Vector3>> blobs, int nearCount,
               std::uint32_t seed) {
    const MeshData sphere = detail == 0 ? MeshBuilder::Sphere(5, 8) : MeshBuilder::Sphere(3, 5);
    MeshData mesh;
    int i = 0;
    for (const auto& [centre, size] : blobs) {
        if (detail != 0 && i >= nearCount) break;
        // A fresh copy for each blob: roughening the shared sphere would pile each blob's bumps
        // onto the next.
        MeshData blob = sphere;
        Roughen(blob, 0.18f, seed + static_cast<std::uint32_t>(i));
        mesh.Append(blob, MeshBuilder::Place(centre, size, {0, 40.0f * i, 0}));
        ++i;
    }
    RepeatUv(mesh, 2, 2);
    return mesh;
}

MeshData PineCrown(int detail) {
    const MeshData cone = MeshBuilder::Cone(detail == 0 ? 9 : 5);
    MeshData mesh;
    // Each row holds the height of the tier's placement, its horizontal scale and its vertical
    // scale.
    const float tiers[][3] = {{3.2f, 5.4f, 3.6f}, {5.6f, 4.5f, 3.4f}, {7.9f, 3.5f, 3.0f}, {10.0f, 2.4f, 2.6f}};
    int i = 0;
    for (const auto& t : tiers) {
        if (detail != 0 && i == 1) {
            // The index still advances, so the remaining tiers keep the turns of 60 and 90 degrees
            // they have near.
            ++i;
            continue;  // far: three tiers
        }
        mesh.Append(cone, MeshBuilder::Place({0, t[0], 0}, {t[1], t[2], t[1]}, {0, 30.0f * i, 0}));
        ++i;
    }
    RepeatUv(mesh, 3, 2);
    return mesh;
}

MeshData Disc(int segments) {
    MeshData mesh;
    mesh.vertices.push_back({Vector3(0), Vector3(0, 1, 0), {0.5f, 0.5f}});
    for (int s = 0; s < segments; ++s) {
        const float a = 2 * engine::Scalar::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 p(std::cos(a), 0, std::sin(a));
        mesh.vertices.push_back({p, Vector3(0, 1, 0), {0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f}});
    }
    for (int s = 0; s < segments; ++s) {
        // The modulo closes the fan: with 12 segments the last triangle is 0, 12, 1.
        mesh.indices.insert(mesh.indices.end(), {0u, static_cast<std::uint32_t>(1 + s),
                                                 static_cast<std::uint32_t>(1 + (s + 1) % segments)});
    }
    // Listed this way the triangles wind downwards, since +X cross +Z is -Y, while the normals
    // point up.
    mesh.OrientTriangles();
    return mesh;
}

MeshData FallenLog(int detail) {
    const int segments = detail == 0 ? 10 : 6;
    MeshData mesh;
    // The quarter turn lays the trunk along Z, and the lift of 1.1 equals its thicker radius, so
    // that end just touches the ground.
    mesh.Append(MeshBuilder::Cylinder(segments, 1.1f, 0.85f, 16, true),
                MeshBuilder::Place({0, 1.1f, 0}, Vector3(1), {90, 0, 0}));
    if (detail == 0) {
        // The torn-up root plate at the foot and a few broken limbs.
        mesh.Append(MeshBuilder::Cylinder(segments, 2.2f, 2.0f, 0.5f, true),
                    MeshBuilder::Place({0, 1.6f, -8}, Vector3(1), {90, 0, 0}));
        mesh.Append(Branches(3, 0, 0, 3, 0.25f, 4), MeshBuilder::Place({0, 1.6f, 3}, Vector3(1), {90, 0, 0}));
    }
    RepeatUv(mesh, 2, 5);
    return mesh;
}

MeshData GiantAmanita(int detail) {
    const int segments = detail == 0 ? 10 : 6;
    MeshData mesh;
    mesh.Append(MeshBuilder::Cylinder(segments, 0.22f, 0.17f, 1.1f, false), Matrix4(1));
    MeshData cap = detail == 0 ? MeshBuilder::Sphere(4, segments) : MeshBuilder::Sphere(3, segments);
    mesh.Append(cap, MeshBuilder::Place({0, 1.1f, 0}, {1.3f, 0.6f, 1.3f}));
    return mesh;
}

MeshData Boulder(int detail) {
    MeshData rock = detail == 0 ? MeshBuilder::Sphere(4, 7) : MeshBuilder::Sphere(3, 5);
    // Roughening comes before the stretch, so the bumps grow with the rock: at most 0.175 here
    // becomes about 0.37 along X.
    Roughen(rock, 0.35f, 5);
    MeshData mesh;
    mesh.Append(rock, MeshBuilder::Place({0, 0.35f, 0}, {2.1f, 1.3f, 1.8f}));
    return mesh;
}

// The inside of a hollow trunk: a wall bulging a little and curving over into a domed
// ceiling, seen from within (normals and faces turned inwards). U runs round from +X, so
// the entrance at -Z sits at u = 0.75; v runs from 1 at the floor to 0 at the dome's top.
MeshData HollowRoom(int detail) {
    MeshData mesh = MeshBuilder::Lathe(
        detail == 0 ? 24 : 12,
        {{4.45f, 0}, {4.6f, 1.2f}, {4.55f, 2.6f}, {4.1f, 3.7f}, {3.1f, 4.6f}, {1.7f, 5.2f}, {0, 5.45f}});
    // The normals must be flipped before the triangles are oriented, because the winding is made
    // to agree with them.
    for (MeshVertex& v : mesh.vertices) v.normal = -v.normal;
    mesh.OrientTriangles();
    return mesh;
}

}  // namespace

// Names match exactly, case included; an unknown one yields nullopt.
std::optional<MeshData> ForestMeshes::Generate(std::string_view name, int detail) {
    if (name == "OakTrunk") return Trunk(detail, 0.46f, 0.3f, 7.6f, 1.7f, 4, 4.2f, 2.6f);
    if (name == "OakCrown")
        return Blobs(detail,
                     {{{0, 9.6f, 0}, {6.6f, 4.6f, 6.6f}},
                      {{1.6f, 10.8f, 0.7f}, {4.4f, 3.6f, 4.4f}},
                      {{-1.5f, 8.8f, -1.0f}, {4.6f, 3.0f, 4.6f}},
                      {{0.3f, 11.8f, -1.1f}, {3.2f, 2.4f, 3.2f}}},
                     2, 11);
    // Fewer far branches still span the same heights: nine stand 0.375 apart, five stand 0.75
    // apart.
    if (name == "OakCrownBare") return Branches(detail == 0 ? 9 : 5, 5.5f, 8.5f, 3.4f, 0.13f, 4);
    if (name == "PineTrunk") return Trunk(detail, 0.36f, 0.08f, 12.5f, 1.4f, 0, 0, 0);
    if (name == "PineCrown") return PineCrown(detail);
    if (name == "BirchTrunk") return Trunk(detail, 0.28f, 0.12f, 10.5f, 1.3f, 3, 5.5f, 2.0f);
    if (name == "BirchCrown")
        return Blobs(detail,
                     {{{0, 8.6f, 0}, {3.4f, 4.8f, 3.4f}},
                      {{0.6f, 10.3f, 0.3f}, {2.3f, 2.8f, 2.3f}},
                      {{-0.8f, 7.3f, 0.4f}, {2.6f, 2.2f, 2.6f}}},
                     2, 23);
    if (name == "BirchCrownBare") return Branches(detail == 0 ? 8 : 4, 6.0f, 9.5f, 2.4f, 0.08f, 4);
    if (name == "Bush")
        return Blobs(detail,
                     {{{0, 0.6f, 0}, {2.2f, 1.5f, 2.2f}},
                      {{0.7f, 0.5f, 0.4f}, {1.5f, 1.2f, 1.5f}},
                      {{-0.6f, 0.45f, -0.5f}, {1.6f, 1.1f, 1.6f}}},
                     1, 37);
    if (name == "Boulder") return Boulder(detail);
    if (name == "FallenLog") return FallenLog(detail);
    if (name == "DeadTree") {
        MeshData mesh = Trunk(detail, 0.55f, 0.2f, 10, 1.6f, 0, 0, 0);
        // Added here and not through Trunk, which drops branches at far detail; this way three
        // remain. They also escape Trunk's texture scaling.
        mesh.Append(Branches(detail == 0 ? 5 : 3, 5, 9, 3, 0.16f, 4), Matrix4(1));
        return mesh;
    }
    if (name == "GiantAmanita") return GiantAmanita(detail);
    if (name == "SnowHeap") {
        MeshData heap = MeshBuilder::Sphere(detail == 0 ? 5 : 3, detail == 0 ? 9 : 6);
        Roughen(heap, 0.1f, 3);
        MeshData mesh;
        mesh.Append(heap, MeshBuilder::Place({0, 0.15f, 0}, {2.3f, 1.1f, 2.3f}));
        return mesh;
    }
    if (name == "Disc") return Disc(detail == 0 ? 24 : 12);
    if (name == "HollowRoom") return HollowRoom(detail);
    return std::nullopt;
}

}  // namespace platform
