/*
 * Exposes the colour and the hit-test flag to field visitors, lets animations drive the colour one
 * channel at a time, and works out the final alpha from the groups above.
 */
#include "engine/ui/UiVisual.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiVisual::Visit(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("hitTestable", hitTestable);
}

// A false return means the name matched no channel and nothing was written.
bool UiVisual::SetAnimatedFloat(std::string_view property, float value) {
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

UiRect* UiVisual::uiRect() const { return FindComponent<UiRect>(); }

float UiVisual::effectiveAlpha() const { return color.a * UiGroup::EffectiveAlpha(sceneObject()); }

}  // namespace engine
