#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

// Presses the control on the active object `nameOrPath` the way a player would: a pointer
// down and up at the centre of its rectangle, through the hit test. False when the object
// is missing or inactive, its control is not interactable, or something else covers it.
bool Press(World& world, std::string_view nameOrPath);
// A pointer down and up at a screen point; returns whether a click was delivered.
bool PressAt(World& world, const Vector2& screenPoint);
// Down at `from`, drags in `steps` even moves to `to`, then up there.
void Drag(World& world, const Vector2& from, const Vector2& to, int steps = 4);

}  // namespace engine::ui
