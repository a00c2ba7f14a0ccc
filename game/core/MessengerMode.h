#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// Whether a broadcast nobody listens to is an error.
#define HT_MESSENGER_MODES(X) X(DONT_REQUIRE_LISTENER, 0) X(REQUIRE_LISTENER, 1)
HT_REFLECTED_ENUM(MessengerMode, int, HT_MESSENGER_MODES)
