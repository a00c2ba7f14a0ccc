#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh deformed by the object's animator, drawn with the object's transform.
class SkinnedMeshView : public Renderer {
public:
    void Visit(FieldVisitor& v) override;

    bool updateWhenOffscreen = false;
    // The model's second region (its vertices with colour alpha 0) takes this renderer's
    // material, whether or not that renderer is drawn itself; empty, the whole model takes
    // this one's. Not owned.
    Ref<Renderer> regionMaterialFrom;
};

}  // namespace engine
