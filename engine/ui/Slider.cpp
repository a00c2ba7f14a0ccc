/*
 * Keeps a number within a range and mirrors it in a fill image and a handle. Pointer input, range
 * changes and the setters go through Set, which constrains, stores, shows and then notifies;
 * loading assigns the fields directly and runs no listener.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Slider::Visit(FieldVisitor& v) {
    UiControl::Visit(v);
    float lo = min_, hi = max_, current = value_;
    bool whole = wholeNumbers_;
    v.Field("minValue", lo);
    v.Field("maxValue", hi);
    v.Field("wholeNumbers", whole);
    v.Field("value", current);
    v.Field("fillImage", fillImage);
    v.Field("handleRect", handleRect);
    // The value is constrained last, once the loaded range is in place; against the default range
    // of 0 to 1, a loaded 5 would become 1.
    if (v.reading()) {
        min_ = lo;
        max_ = hi;
        wholeNumbers_ = whole;
        value_ = Constrain(current);
    }
}

float Slider::Constrain(float value) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float v = Scalar::Clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    float constrained = Constrain(value);
    // An unchanged value is still shown again because the range may have moved: 5 in 0 to 10 fills
    // 0.5, and after SetRange(0, 20) it fills 0.25 with no notification.
    if (constrained == value_) {
        ShowValue();
        return;
    }
    value_ = constrained;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::ShowValue() {
    if (fillImage) fillImage->SetFillFraction(normalizedValue());
    if (!handleRect) return;
    const float x = normalizedValue();
    handleRect->SetAnchorLow({x, handleRect->anchorLow().y});
    handleRect->SetAnchorHigh({x, handleRect->anchorHigh().y});
}

float Slider::normalizedValue() const { return Scalar::InverseLerp(min_, max_, value_); }

void Slider::SetFromPointer(const PointerInfo& event) {
    if (!IsUsable()) return;
    UiRect* rt = uiRect();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // With edges at 100 and 300, a pointer at x 150 gives 0.25, which in a range of 10 to 20 is
    // 12.5, or 13 in whole numbers.
    float t = Scalar::InverseLerp(r.xMin(), r.xMax(), event.position.x);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(PointerInfo& event) { SetFromPointer(event); }
void Slider::OnDrag(PointerInfo& event) { SetFromPointer(event); }

}  // namespace engine
