#pragma once

#include <string_view>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// Something drawn in an interface rectangle. Graphics with `hitTestable` are what pointer
// hits land on.
class UiVisual : public Component, public IAnimatable {
public:
    Color color;
    bool hitTestable = true;

    void Visit(FieldVisitor& v) override;
    // "color.r", "color.g", "color.b", "color.a".
    bool SetAnimatedFloat(std::string_view property, float value) override;

    // The rectangle on this object, owned by it; null when there is none. Valid until that
    // rectangle is removed or the object destroyed.
    UiRect* uiRect() const;
    // The colour's alpha times the canvas groups above.
    float effectiveAlpha() const;

protected:
    UiVisual() = default;
};

}  // namespace engine
