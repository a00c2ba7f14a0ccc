#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A marker for scene editing: a yellow sphere of radius 1 in an editor's view. The running
// game draws nothing for it.
class DG_Sphere : public engine::Component {
public:
    engine::Color color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    void Visit(engine::FieldVisitor& v) override;
};
