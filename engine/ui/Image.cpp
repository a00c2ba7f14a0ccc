/*
 * Reads, writes and animates a sprite image's fields; loading and animation both set the fill
 * through SetFillFraction, which keeps it within 0 to 1.
 */
#include "engine/ui/Image.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void Image::Visit(FieldVisitor& v) {
    UiVisual::Visit(v);
    v.Field("sprite", sprite);
    if (v.reading() && !SpriteCatalog::IsKnown(sprite))
        FieldVisitor::Fail(v.place() + ".sprite", "unknown sprite \"" + sprite + "\"");
    v.Field("imageType", type);
    v.Field("preserveAspect", preserveAspect);
    // Visited through a copy so that a loaded fill is clamped before it reaches the member: 1.5 is
    // kept as 1.
    float amount = fillAmount_;
    v.Field("fillFraction", amount);
    if (v.reading()) SetFillFraction(amount);
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "fillFraction") {
        SetFillFraction(value);
        return true;
    }
    return UiVisual::SetAnimatedFloat(property, value);
}

void Image::SetFillFraction(float amount) { fillAmount_ = Scalar::ClampUnit(amount); }

}  // namespace engine
