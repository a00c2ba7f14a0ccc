#pragma once

#include <string_view>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Something drawn in an interface rectangle. Graphics with `raycastTarget` are what pointer
// hits land on.
class Graphic : public Component, public IAnimatable {
public:
    Color color;
    bool raycastTarget = true;

    void Visit(FieldVisitor& v) override;
    // "color.r", "color.g", "color.b", "color.a".
    bool SetAnimatedFloat(std::string_view property, float value) override;

    RectTransform* rectTransform() const;
    // The colour's alpha times the canvas groups above.
    float effectiveAlpha() const;

protected:
    Graphic() = default;
};

}  // namespace engine
