#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// Whether a broadcast nobody listens to is an error.
enum class MessengerMode : int {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};

template <>
struct Tolvar::EnumTraits<MessengerMode> {
    static constexpr std::array entries{
        EnumEntry<MessengerMode>{MessengerMode::DONT_REQUIRE_LISTENER, "DONT_REQUIRE_LISTENER"},
        EnumEntry<MessengerMode>{MessengerMode::REQUIRE_LISTENER, "REQUIRE_LISTENER"},
    };
};
