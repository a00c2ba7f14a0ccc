#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IDragTarget.h"
#include "engine/ui/IPressHandler.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value in [minValue, maxValue], whole numbers only if asked. A pointer pressed or dragged
// on it picks the value under the pointer, left (minimum) to right (maximum).
class Image;
class UiRect;

// The optional `fillImage` shows the value as its fill amount; the optional `handleRect` (a
// child rectangle) sits at the value: its horizontal anchors follow the normalised value.
class Slider : public UiControl, public IPressHandler, public IDragTarget {
public:
    UiEvent<float> onValueChanged;
    Ref<Image> fillImage;
    Ref<UiRect> handleRect;

    void Visit(FieldVisitor& v) override;
    void OnPointerDown(PointerInfo& event) override;
    void OnDrag(PointerInfo& event) override;

    float value() const { return value_; }
    // Clamps (and rounds) the value; runs the listeners when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // (value - min) / (max - min).
    float normalizedValue() const;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerInfo& event);
    void ShowValue();

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
