#include "engine/ui/Image.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("sprite", sprite);
    v.Field("imageType", type);
    v.Field("preserveAspect", preserveAspect);
    float amount = fillAmount_;
    v.Field("fillAmount", amount);
    if (v.reading())
        SetFillAmount(amount);
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    return Graphic::SetAnimatedFloat(property, value);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
