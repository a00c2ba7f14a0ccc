#include <gtest/gtest.h>

#include <cstddef>

#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/core/MessengerInternal.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// Listeners of the language event in the process-wide messenger table.
std::size_t LanguageListeners() {
    const auto& table = MessengerInternal::eventTable();
    auto it = table.find(GameEvent::LANGUAGE_CHANGE);
    return it == table.end() ? 0 : it->second.size();
}

// The HUD listens for the language event while its game runs and stops when the game goes,
// whether the HUD or the window manager that registered it goes first. A listener left
// behind would be called on a destroyed HUD by the next game's language change.
TEST(HudLanguageListenerTest, GoesWithTheGameWhicheverOfHudAndWindowManagerGoesFirst) {
    for (const bool hudFirst : {false, true}) {
        SCOPED_TRACE(hudFirst ? "the HUD goes first" : "the window manager goes first");
        const std::size_t before = LanguageListeners();
        {
            GameInterface ui;
            ui.Boot();
            ASSERT_EQ(LanguageListeners(), before + 1);
            engine::SceneObject& hud = ui.hud().sceneObject();
            engine::SceneObject& windows = ui.windows().sceneObject();
            ui.game->DestroyImmediate(hudFirst ? hud : windows);
            if (hudFirst) {
                EXPECT_NO_THROW(Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE)) << "reaches no destroyed HUD";
            }
            ui.game->DestroyImmediate(hudFirst ? windows : hud);
            EXPECT_EQ(LanguageListeners(), before);
        }
        EXPECT_EQ(LanguageListeners(), before);
    }
}

}  // namespace
}  // namespace interface_test
