/*
 * Each frame weighs finger events against mouse events and the movement axes, and toggles the
 * listed objects only when the outcome differs from what is shown.
 */
#include "game/interface/TouchControls.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/FieldVisitor.h"

void TouchControls::Visit(engine::FieldVisitor& v) { v.Field("touchOnly", touchOnly); }

void TouchControls::OnFrame() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    bool touched = false, pointedOrKeyed = false;
    // Every pointer id other than kMouse counts as a finger, so one frame can set both flags.
    for (const engine::PointerEvent& event : input.pointerEvents())
        (event.pointerId == engine::PointerEvent::kMouse ? pointedOrKeyed : touched) = true;
    if (input.AxisValue("Horizontal") != 0 || input.AxisValue("Vertical") != 0) pointedOrKeyed = true;
    // A touch outweighs mouse or axis input in the same frame.
    if (touched && !shown_)
        Show(true);
    else if (pointedOrKeyed && !touched && shown_)
        Show(false);
}

void TouchControls::Show(bool shown) {
    shown_ = shown;
    for (const engine::Ref<engine::SceneObject>& object : touchOnly) {
        if (object) object->Activate(shown);
    }
}
