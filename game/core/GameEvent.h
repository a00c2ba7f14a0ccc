#pragma once

#include <span>
#include <string_view>

// The messenger's event names. All six carry no arguments and are broadcast in
// the default mode: Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON).
// The names are compile-time constants, so they are usable during static initialisation.
class GameEvent {
public:
    GameEvent() = delete;

    static constexpr std::string_view EVENT1 = "event 1";  // broadcast by nobody
    static constexpr std::string_view LANGUAGE_CHANGE = "LANGUAGE_CHANGE";
    static constexpr std::string_view CHILD_EAT_BUTTON = "CHILD_EAT_BUTTON";
    static constexpr std::string_view CHILD_SPECIAL_BUTTON = "CHILD_SPECIAL_BUTTON";
    static constexpr std::string_view CHILD_CALL_BUTTON = "CHILD_CALL_BUTTON";
    static constexpr std::string_view CHILD_UNCALL_BUTTON = "CHILD_UNCALL_BUTTON";

    // Every name above, in declaration order (for debug tools and tests).
    static std::span<const std::string_view> All();
};
