/*
 * Gives drawing components a material slot that is filled lazily from the MaterialLibrary by name.
 * Reading content resets the slot, the first query resolves it, and the first request for an
 * editable material swaps in a private copy.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void Renderer::Visit(FieldVisitor& v) {
    v.Field("mesh", mesh);
    v.Field("material", materialName);
    v.Field("castShadows", castShadows);
    // Visit also runs when fields are written out, and that must not drop a live instance.
    if (v.reading()) {
        resolved_ = false;
        ownsInstance_ = false;
        slot_.reset();
    }
}

void Renderer::ResolveShared() const {
    if (resolved_) return;
    // Set before the lookup, so an empty name is not retried either.
    resolved_ = true;
    if (!materialName.empty()) slot_ = world().GetSystem<MaterialLibrary>().Get(materialName);
}

const std::shared_ptr<Material>& Renderer::commonMaterial() const {
    ResolveShared();
    return slot_;
}

void Renderer::SetCommonMaterial(std::shared_ptr<Material> material) {
    // Marked resolved so that a later query does not overwrite the given material, even a null
    // one, with the named one.
    resolved_ = true;
    ownsInstance_ = false;
    slot_ = std::move(material);
}

Material& Renderer::material() {
    ResolveShared();
    if (!ownsInstance_) {
        // With an empty slot the instance starts as a fresh material; a shared "Stone" is copied
        // as "Stone (Instance)".
        Material copy = slot_ ? *slot_ : Material(materialName);
        copy.name += " (Instance)";
        slot_ = std::make_shared<Material>(std::move(copy));
        ownsInstance_ = true;
    }
    return *slot_;
}

}  // namespace engine
