/*
 * Groups instances into batches that can each go out in one instanced draw. Add chooses the pass,
 * finds or creates the batch for its key and appends the instance's floats. InDrawOrder returns
 * pointers into the map, valid until Clear.
 */
#include "platform/desktop/RenderQueue.h"

#include <glm/gtc/type_ptr.hpp>

namespace platform {

RenderQueue::Pass RenderQueue::PassOf(const engine::Material& material) {
    // Tested before alpha, so a cutout material stays alpha-tested even when its colour is
    // translucent.
    if (material.HasFloat("_Cutout")) return Pass::Cutout;
    if (material.color.a < 0.999f) return Pass::Transparent;
    return Pass::Opaque;
}

void RenderQueue::Add(const GpuMesh* mesh, const engine::Material* material, bool billboard,
                      const engine::Matrix4& model, const engine::Vector4& tint) {
    Pass pass = PassOf(*material);
    // A faded instance leaves the opaque pass, so one material can fill two batches.
    if (tint.w < 0.999f && pass == Pass::Opaque) pass = Pass::Transparent;
    Batch& batch = batches_[Key(static_cast<int>(pass), mesh, material, billboard)];
    if (batch.count == 0) {
        batch.mesh = mesh;
        batch.material = material;
        batch.billboard = billboard;
        batch.pass = pass;
    }
    // Sixteen column-major matrix floats, then four of tint: the order the instance attributes are
    // read in.
    const float* m = glm::value_ptr(model);
    batch.instances.insert(batch.instances.end(), m, m + 16);
    batch.instances.insert(batch.instances.end(), {tint.x, tint.y, tint.z, tint.w});
    ++batch.count;
}

std::vector<const RenderQueue::Batch*> RenderQueue::InDrawOrder() const {
    std::vector<const Batch*> out;
    for (const auto& [key, batch] : batches_) out.push_back(&batch);  // the key starts with the pass
    return out;
}

}  // namespace platform
