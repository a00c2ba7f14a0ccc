#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "platform/desktop/GpuMesh.h"

namespace platform {

// One frame's instances grouped so that each group is one instanced draw: same mesh, same
// material object, same facing mode. Groups come out opaque first, then alpha-tested, then
// blended.
class RenderQueue {
public:
    enum class Pass { Opaque = 0, Cutout = 1, Transparent = 2 };
    struct Batch {
        const GpuMesh* mesh = nullptr;
        const engine::Material* material = nullptr;
        bool billboard = false;
        Pass pass = Pass::Opaque;
        std::vector<float> instances;  // GpuMesh::kInstanceStride bytes each
        int count = 0;
    };

    static Pass PassOf(const engine::Material& material);

    void Clear() { batches_.clear(); }
    void Add(const GpuMesh* mesh, const engine::Material* material, bool billboard, const engine::Matrix4& model,
             const engine::Vector4& tint);
    std::vector<const Batch*> InDrawOrder() const;

private:
    using Key = std::tuple<int, const GpuMesh*, const engine::Material*, bool>;
    std::map<Key, Batch> batches_;
};

}  // namespace platform
