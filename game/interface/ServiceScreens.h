#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class World;
class Text;
}  // namespace engine

class IWindow;

// What the games service's screens share: their texts' indices and how they take the
// screen over from the menu.
class ServiceScreens {
public:
    ServiceScreens() = delete;

    // Dynamic texts.
    static constexpr int kUnlockedText = 14;
    static constexpr int kLockedText = 15;
    static constexpr int kSummaryText = 16;  // {0} unlocked of {1}
    static constexpr int kPageText = 17;     // page {0} of {1}
    static constexpr int kNoScoreText = 18;
    // Window texts.
    static constexpr int kLocalProfileText = 35;

    // The window to return to: `callback` if given, else the menu when it is on screen, which
    // is then hidden (the screen stands in for it until Back).
    static IWindow* TakeOverFromMenu(engine::World& world, IWindow* callback);
    static void Click(engine::World& world);
    static void SetText(const engine::Ref<engine::Text>& label, std::string text);
};
