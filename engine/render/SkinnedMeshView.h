#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A mesh deformed by the object's animator, drawn with the object's transform.
class SkinnedMeshView : public Renderer {
public:
    void Visit(FieldVisitor& v) override;

    bool updateWhenOffscreen = false;
};

}  // namespace engine
