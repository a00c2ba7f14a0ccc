/*
 * Backs the event-name list with a static constexpr array, so the returned span never dangles.
 */
#include "game/core/GameEvent.h"

#include <array>

std::span<const std::string_view> GameEvent::All() {
    static constexpr std::array names{
        EVENT1, LANGUAGE_CHANGE, CHILD_EAT_BUTTON, CHILD_SPECIAL_BUTTON, CHILD_CALL_BUTTON, CHILD_UNCALL_BUTTON,
    };
    return names;
}
