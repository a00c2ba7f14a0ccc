#pragma once

#include "engine/core/Component.h"

// Marks the winter scene's snowfall object; it has no behaviour of its own.
class SnowFlakesScript : public engine::Component {};
