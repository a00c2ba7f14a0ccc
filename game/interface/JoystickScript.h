#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
struct PointerInfo;
class UiRect;
}  // namespace engine

// The HUD's touch stick: a knob follows the finger inside the stick's circle and the stick
// writes its direction into PlayerMove::joystickDir, where the movement keys also arrive.
// The pointer events come from a PointerRelay on the same object.
class JoystickScript : public engine::Component {
public:
    engine::Ref<engine::UiRect> PointerTransform;
    // A drag changes the output only after moving more than this on either axis.
    float precious = 0.2f;
    // Gain on the vertical axis before clamping.
    float multiplier = 1.15f;
    bool isReadyToDrag = false;
    engine::Ref<engine::UiRect> rect;
    engine::Vector2 prevDirection{0, 0};

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;

    void PointerDown(const engine::PointerInfo& event);
    void OnDrag(const engine::PointerInfo& event);
    void PointerUp(const engine::PointerInfo& event);

    // The output for the knob offset `d` in the stick's units, with right edge R and top H.
    static engine::Vector2 Output(engine::Vector2 d, float R, float H, float multiplier);
    // `d` shortened to at most R.
    static engine::Vector2 Clamp(engine::Vector2 d, float R);

private:
    engine::Vector2 Offset(const engine::PointerInfo& event) const;
    void PlaceKnob(const engine::Vector2& d) const;
    void Write(const engine::Vector2& d) const;
    float RightEdge() const;
    float TopEdge() const;
};
