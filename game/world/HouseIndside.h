#pragma once

#include "engine/core/Component.h"

// Marks the interior of a home.
class HouseIndside : public engine::Component {};
