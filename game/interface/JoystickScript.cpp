/*
 * Turns pointer events into a knob position and a movement direction. Press and drag both take the
 * pointer in local units, shorten it to the stick's radius, move the knob and write the scaled
 * result to the player's joystickDir; release zeroes both. OnCreate wires up the events and
 * OnActivate finds the rectangle that sets the radius and the scale.
 */
#include "game/interface/JoystickScript.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/PointerInfo.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/UiRect.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

void JoystickScript::Visit(engine::FieldVisitor& v) {
    v.Field("PointerTransform", PointerTransform);
    v.Field("precious", precious);
    v.Field("multiplier", multiplier);
}

void JoystickScript::OnCreate() {
    if (auto* relay = FindComponent<engine::PointerRelay>()) {
        relay->onPointerDown.AddListener([this](engine::PointerInfo& e) { PointerDown(e); });
        relay->onDrag.AddListener([this](engine::PointerInfo& e) { OnDrag(e); });
        relay->onPointerUp.AddListener([this](engine::PointerInfo& e) { PointerUp(e); });
    }
}

void JoystickScript::OnActivate() {
    rect = FindComponent<engine::UiRect>();
    prevDirection = {0, 0};
}

// Without a rectangle both edges count as 1, which keeps the divisions in Output defined.
float JoystickScript::RightEdge() const { return rect ? rect->rect().xMax() : 1.0f; }

float JoystickScript::TopEdge() const { return rect ? rect->rect().yMax() : 1.0f; }

// Shortens by scaling both axes, so the direction is kept: (30, 40) with R = 25 has length 50 and
// becomes (15, 20). The length > 0 test keeps a zero vector from being divided by its own length
// should R be negative.
engine::Vector2 JoystickScript::Clamp(engine::Vector2 d, float R) {
    const float length = glm::length(d);
    return length > R && length > 0 ? d * (R / length) : d;
}

// x needs no clamp because Clamp has already kept it within R. y is amplified first and so may
// pass R again: with R = H = 100 and a gain of 1.15, y = 90 becomes 103.5, is cut to 100 and gives
// 1.
engine::Vector2 JoystickScript::Output(engine::Vector2 d, float R, float H, float gain) {
    return {d.x / R, std::clamp(d.y * gain, -R, R) / H};
}

// The pointer in the stick's own units: the canvas scale does not change the output.
engine::Vector2 JoystickScript::Offset(const engine::PointerInfo& event) const {
    return rect ? rect->ScreenToLocalPoint(event.position) : event.position;
}

void JoystickScript::PlaceKnob(const engine::Vector2& d) const {
    if (PointerTransform) PointerTransform->transform().SetLocalPosition({d.x, d.y, 0});
}

void JoystickScript::Write(const engine::Vector2& d) const {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (player && player->playerMove) player->playerMove->joystickDir = Output(d, RightEdge(), TopEdge(), multiplier);
}

void JoystickScript::PointerDown(const engine::PointerInfo& event) {
    const engine::Vector2 d = Clamp(Offset(event), RightEdge());
    PlaceKnob(d);
    Write(d);
    isReadyToDrag = true;
}

void JoystickScript::OnDrag(const engine::PointerInfo& event) {
    if (!isReadyToDrag) return;
    const engine::Vector2 d = Clamp(Offset(event), RightEdge());
    PlaceKnob(d);
    if (std::abs(d.x - prevDirection.x) <= precious && std::abs(d.y - prevDirection.y) <= precious) return;
    prevDirection = d;
    Write(d);
}

// Writes zero directly, past the drag threshold; otherwise joystickDir would keep the last
// direction after the finger lifts.
void JoystickScript::PointerUp(const engine::PointerInfo&) {
    PlaceKnob({0, 0});
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (player && player->playerMove) player->playerMove->joystickDir = {0, 0};
    isReadyToDrag = false;
}
