/*
 * Turns mesh names into shapes at two detail levels and keeps their GPU copies. Generate picks the
 * CPU shape for a name, composing items and tree parts from MeshBuilder's primitives; Build makes
 * both levels and uploads them; Get remembers the outcome, be it a mesh or a failure, so that a
 * name is built or reported once.
 */
#include "platform/desktop/MeshLibrary.h"

#include "engine/core/Debug.h"
#include "platform/desktop/ForestMeshes.h"
#include "platform/desktop/MeshBuilder.h"
#include "platform/desktop/TerrainHeightfield.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;

// Only the near level has the branches and the flared foot. The branches start on the trunk's
// axis, which hides their lower ends.
MeshData TreeTrunk(int detail) {
    int segments = detail == 0 ? 8 : 5;
    MeshData trunk = MeshBuilder::Cylinder(segments, 0.38f, 0.16f, 7, false);
    MeshData mesh;
    mesh.Append(trunk, Matrix4(1));
    if (detail == 0) {
        // At its top, y = 0.6, the flare's radius is 0.38 against the trunk's 0.36, so the trunk
        // comes out through the flare's cap.
        MeshData flare = MeshBuilder::Cylinder(segments, 0.6f, 0.38f, 0.6f, false);
        mesh.Append(flare, Matrix4(1));
        MeshData branch = MeshBuilder::Cylinder(5, 0.08f, 0.03f, 1.6f, false);
        mesh.Append(branch, MeshBuilder::Place({0, 4.2f, 0}, Vector3(1), {0, 0, -60}));
        mesh.Append(branch, MeshBuilder::Place({0, 5.0f, 0}, Vector3(1), {0, 140, -55}));
    }
    for (MeshVertex& v : mesh.vertices) v.uv.y *= 3;  // bark repeats up the trunk
    return mesh;
}

MeshData TreeCrown(int detail) {
    MeshData blob = detail == 0 ? MeshBuilder::Sphere(6, 9) : MeshBuilder::Sphere(4, 6);
    MeshData mesh;
    // This blob spans y 5.1 to 8.5 (6.8 plus or minus half of 3.4), which buries the trunk's top
    // at 7.
    mesh.Append(blob, MeshBuilder::Place({0, 6.8f, 0}, {4.2f, 3.4f, 4.2f}));
    mesh.Append(blob, MeshBuilder::Place({0.9f, 8.4f, 0.3f}, {3.0f, 2.6f, 3.0f}));
    if (detail == 0) mesh.Append(blob, MeshBuilder::Place({-0.8f, 5.6f, -0.6f}, {3.2f, 2.2f, 3.2f}));
    for (MeshVertex& v : mesh.vertices) v.uv *= 2.0f;
    return mesh;
}

MeshData Acorn(int detail) {
    MeshData nut = detail == 0 ? MeshBuilder::Sphere(6, 8) : MeshBuilder::Sphere(3, 5);
    MeshData mesh;
    mesh.Append(nut, MeshBuilder::Place({0, 0.13f, 0}, {0.18f, 0.24f, 0.18f}));
    // The nut reaches up to 0.25, so a stem starting at 0.24 sinks into it and leaves no gap.
    if (detail == 0)
        mesh.Append(MeshBuilder::Cylinder(5, 0.02f, 0.015f, 0.06f, false),
                    MeshBuilder::Place({0, 0.24f, 0}, Vector3(1)));
    return mesh;
}

MeshData Mushroom(int detail) {
    int segments = detail == 0 ? 8 : 5;
    MeshData mesh;
    mesh.Append(MeshBuilder::Cylinder(segments, 0.05f, 0.04f, 0.18f, false), Matrix4(1));
    // The cap starts at 0.15, under the stem's top at 0.18, so the stem's end is hidden inside it.
    mesh.Append(MeshBuilder::Cone(segments), MeshBuilder::Place({0, 0.15f, 0}, {0.3f, 0.14f, 0.3f}));
    return mesh;
}

MeshData Scaled(const MeshData& shape, const Vector3& position, const Vector3& scale) {
    MeshData mesh;
    mesh.Append(shape, MeshBuilder::Place(position, scale));
    return mesh;
}

}  // namespace

// Names are tried in order and the first match wins, so a name that TerrainHeightfield or
// ForestMeshes accepts does not reach the tests after it.
std::optional<MeshData> MeshLibrary::Generate(std::string_view name, int detail) {
    const bool near = detail == 0;
    if (name == "Cube") return MeshBuilder::Cube();
    if (name == "Sphere") return near ? MeshBuilder::Sphere(8, 12) : MeshBuilder::Sphere(5, 7);
    if (name == "Capsule") return near ? MeshBuilder::Capsule(4, 10) : MeshBuilder::Capsule(2, 6);
    if (name == "Cylinder") return MeshBuilder::Cylinder(near ? 12 : 6);
    if (name == "Cone") return MeshBuilder::Cone(near ? 12 : 6);
    if (name == "Plane") return MeshBuilder::Plane(near ? 10 : 2);
    if (name == "Quad" || name == "Billboard" || name == "SunDisc") return MeshBuilder::Quad();
    if (auto terrain = TerrainHeightfield::FromMeshName(name)) return terrain->Build(near ? 97 : 49);
    if (auto forest = ForestMeshes::Generate(name, detail)) return forest;
    if (name == "TreeTrunk") return TreeTrunk(detail);
    if (name == "TreeCrown") return TreeCrown(detail);
    if (name == "Rock") return Scaled(MeshBuilder::Sphere(3, 5), {0, 0.2f, 0}, {1.2f, 0.7f, 1.0f});
    if (name == "Acorn") return Acorn(detail);
    if (name == "Mushroom") return Mushroom(detail);
    if (name == "Berry") return Scaled(MeshBuilder::Sphere(near ? 5 : 3, near ? 7 : 5), {0, 0.06f, 0}, Vector3(0.12f));
    if (name == "Branch")
        return Scaled(MeshBuilder::Cylinder(near ? 6 : 4, 0.04f, 0.025f, 1.4f), {0, 0.05f, 0}, Vector3(1));
    return std::nullopt;
}

const MeshAsset* MeshLibrary::Get(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
    // A wrong name asked for in every frame costs a lookup here instead of another Generate and
    // another warning.
    if (unknown_.count(name)) return nullptr;
    std::string key(name);
    auto asset = Build(key);
    if (!asset) {
        engine::Debug::Warn("Renderer: unknown mesh \"" + key + "\"");
        unknown_.insert(key);
        return nullptr;
    }
    return assets_.emplace(key, std::move(asset)).first->second.get();
}

std::unique_ptr<MeshAsset> MeshLibrary::Build(const std::string& name) {
    auto asset = std::make_unique<MeshAsset>();
    std::optional<MeshData> near = Generate(name, 0);
    if (!near) return nullptr;
    // Both levels are dereferenced below, so a name with a near shape must have a far one too.
    std::optional<MeshData> far = Generate(name, 1);
    asset->radius = near->BoundingRadius();
    asset->billboard = name == "Billboard" || name == "SunDisc";
    const bool terrain = name.rfind("Terrain", 0) == 0;
    // Detail switches at a distance proportional to the size; the ground never switches. The
    // forest's shapes are tall rather than wide: their far level starts sooner.
    const float perRadius = ForestMeshes::Generate(name, 1) ? 4.0f : 12.0f;
    // A berry's radius of 0.12 * 12 gives 1.44, raised to the floor of 6; the 10 x 10 plane,
    // radius 7.07, switches at about 85. The renderer multiplies this by the object's scale.
    asset->detailDistance = terrain ? 1e9f : std::max(asset->radius * perRadius, 6.0f);
    asset->detail[0] = std::make_unique<GpuMesh>(*near, instanceBuffer_);
    asset->detail[1] = std::make_unique<GpuMesh>(*far, instanceBuffer_);
    return asset;
}

}  // namespace platform
