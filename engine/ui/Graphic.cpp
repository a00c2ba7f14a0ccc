/*
 * Stores a graphic's colour and pointer setting, lets animation drive single colour channels, and
 * combines its alpha with that of the canvas groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Visit(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

// False means the name matched no channel and nothing was written. Values are stored unclamped.
bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "color.r") {
        color.r = value;
    } else if (property == "color.g") {
        color.g = value;
    } else if (property == "color.b") {
        color.b = value;
    } else if (property == "color.a") {
        color.a = value;
    } else {
        return false;
    }
    return true;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

float Graphic::effectiveAlpha() const {
    // A colour alpha of 0.5 under groups yielding 0.5 gives 0.25.
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace engine
