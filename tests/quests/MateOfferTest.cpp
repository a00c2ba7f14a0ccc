// The context button offers a mate while a family figure is in reach and the mate quest of the
// quest list (position 6) would be offered now: the player's button refresh asks that quest.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

using Special = WindowManager::SpecialButtonState;

// A family figure's trigger, reported to the squirrel as the engine reports a volume it enters.
engine::BoxCollider& FigureInReach(QuestTestWorld& game) {
    engine::SceneObject& figure = game.world->CreateObject("WifeCandidate");
    figure.SetLayer(PlayerScript::kFamilyLayer);
    auto& trigger = figure.Attach<engine::BoxCollider>();
    game.script->OnVolumeEnter(trigger);
    return trigger;
}

TEST(MateOfferTest, TheMateIsOfferedExactlyWhileTheMateQuestWouldBe) {
    struct Case {
        const char* what;
        std::function<void(QuestTestWorld&)> setup;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a home at the required level", [](QuestTestWorld&) {}, true},
        {"below the required level", [](QuestTestWorld& g) { g.player->level = g.player->levelRequiredForWife - 1; },
         false},
        {"no home", [](QuestTestWorld& g) { g.player->house = nullptr; }, false},
        {"a mate already", [](QuestTestWorld& g) { g.player->haveWife = true; }, false},
        // The summer forest is still loaded while the season says winter.
        {"the season is winter", [](QuestTestWorld& g) { g.seasons->curSeason = Season::WINTER; }, false},
        {"no mate quest in the list",
         [](QuestTestWorld& g) {
             g.world->DestroyImmediate(*g.quests->questHelpersObj[QuestManager::kWifeQuestIndex]);
         },
         false},
    };
    for (const Case& c : cases) {
        QuestTestWorld game;
        game.GiveHome();
        game.player->level = game.player->levelRequiredForWife;
        c.setup(game);
        FigureInReach(game);
        EXPECT_EQ(game.SpecialButtonShown(), c.offered) << c.what;
        EXPECT_EQ(game.windows->specialButtonState == Special::FAMILY_CREATE, c.offered) << c.what;
    }
}

TEST(MateOfferTest, AnOfferLeftOnTheButtonIsHiddenOnceTheFigureIsOutOfReach) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->level = game.player->levelRequiredForWife;
    engine::BoxCollider& figure = FigureInReach(game);
    ASSERT_TRUE(game.SpecialButtonShown());
    game.script->OnVolumeExit(figure);
    EXPECT_FALSE(game.SpecialButtonShown());

    // Another state on the button is left alone.
    game.windows->specialButtonState = Special::DRINK;
    game.windows->specialButton->Activate(true);
    game.script->UpdateButtons();
    EXPECT_TRUE(game.SpecialButtonShown());
}

}  // namespace
}  // namespace quests_test
