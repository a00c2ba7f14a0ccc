#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a mesh asset with a material; shown while active and enabled. The material slot
// holds the shared material named in content until material() is first called: that
// replaces it with a copy owned by this renderer, so edits touch this object only.
// SetCommonMaterial() puts a shared material back.
class Renderer : public Component {
public:
    std::string mesh;
    std::string materialName;
    bool castShadows = true;
    // Outlined, and seen through what stands in front of it: the game marks what an action
    // would take. Set while playing, never read from content.
    bool highlighted = false;
    // 1 opaque; below 1 the surface is drawn blended at this opacity (a trunk faded because
    // it stands between the camera and the player). Set at run time, not from content.
    float opacity = 1;

    void Visit(FieldVisitor& v) override;

    bool shown() const { return activeAndEnabled(); }
    // What the slot holds now: the shared material or this renderer's instance; null when
    // the renderer names no material and has no instance. The reference is to the slot and
    // changes with it; copy the shared_ptr to keep the material. Throws ContentError when
    // the named material is malformed (see MaterialLibrary::Get).
    const std::shared_ptr<Material>& commonMaterial() const;
    void SetCommonMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use (an empty one when
    // none is named); owned by this renderer and valid while it lives or until
    // SetCommonMaterial.
    Material& material();
    bool hasMaterialInstance() const { return ownsInstance_; }

protected:
    Renderer() = default;

private:
    void ResolveShared() const;

    mutable std::shared_ptr<Material> slot_;
    mutable bool resolved_ = false;
    bool ownsInstance_ = false;
};

}  // namespace engine
