#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

#include "platform/desktop/MeshAsset.h"
#include "platform/desktop/MeshData.h"

namespace platform {

// The meshes renderers name, generated on first use: primitives ("Cube", "Sphere",
// "Capsule", "Cylinder", "Cone", "Plane", "Quad", "Billboard"), the forest ("Terrain...",
// "TreeTrunk", "TreeCrown", "Rock", and the generated forest's shapes of ForestMeshes), items ("Acorn", "Mushroom",
// "Berry", "Branch") and the sun disc ("SunDisc"). An unknown name is logged once and not drawn;
// the animals are skinned models (engine::ModelLibrary), not meshes of this library.
class MeshLibrary {
public:
    explicit MeshLibrary(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}

    // The mesh's GPU buffers, owned by the library and valid as long as it; null for an
    // unknown name (logged once).
    const MeshAsset* Get(std::string_view name);
    // The CPU shape of a detail level (0 near, 1 far); empty for unknown names.
    static std::optional<MeshData> Generate(std::string_view name, int detail);

private:
    std::unique_ptr<MeshAsset> Build(const std::string& name);

    GLuint instanceBuffer_;
    std::map<std::string, std::unique_ptr<MeshAsset>, std::less<>> assets_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace platform
