/*
 * Checks entering and leaving a home and the wear each enter puts on its nest. EnterHouseButton
 * acts on curTargetHouse: it makes that home the player's, moves the squirrel to houseEnter,
 * lowers the nest's durability and reports to the quest, while ExitHouseButton moves the squirrel
 * to houseExit. The first test lets the entrance trigger set the target; the later ones that enter
 * a home assign it by hand and need no collider or stepping. With no target set, the enter button
 * changes nothing.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

TEST(HomeTest, TheEntranceOffersTheHomeAndEnteringPutsTheSquirrelInside) {
    ActionsTestWorld game;
    House& house = game.AddHouse(3, 0, 20);
    house.sceneObject().Attach<engine::BoxCollider>(Vector3(0), Vector3(2)).SetIsTrigger(true);
    // The tilt gives the upright check below something to prove: entering has to level the
    // squirrel as well as move it.
    game.script->transform().SetRotation(engine::Quat::Euler(30, 0, 10));
    game.script->transform().SetPosition(Vector3(100, 0, 0));
    // The target is not assigned in this test. These steps let the trigger notice the squirrel,
    // set curTargetHouse and show the button.
    game.world.Step(3);
    ASSERT_EQ(game.script->curTargetHouse.get(), &house);
    EXPECT_TRUE(game.SpecialButtonShown());
    EXPECT_EQ(game.windows->specialButtonState, WindowManager::SpecialButtonState::ENTER_HOME);

    game.script->EnterHouseButton();

    EXPECT_EQ(game.player->house.get(), &house);
    EXPECT_TRUE(game.player->insideHouse);
    EXPECT_TRUE(house.playerVisited);
    EXPECT_EQ(game.script->transform().position(), house.houseEnter->transform().position());
    const Vector3 up = game.script->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-5);
    EXPECT_EQ(game.QuestEvents(), std::vector{QuestEvent::HOUSE_ENTER});
    EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::HOUSE_VISITED});
}

TEST(HomeTest, LeavingPutsTheSquirrelAtTheExit) {
    ActionsTestWorld game;
    House& house = game.AddHouse(3, 0, 20);
    game.script->curTargetHouse = &house;
    game.script->EnterHouseButton();
    // Switched on by hand, so finding it hidden at the end shows that the exit turned it off.
    game.windows->specialButton->Activate(true);

    game.script->ExitHouseButton();

    EXPECT_FALSE(game.player->insideHouse);
    EXPECT_EQ(game.script->transform().position(), house.houseExit->transform().position());
    EXPECT_FALSE(game.SpecialButtonShown());
}

// A nest's wear over several enters. Durability drops by perEnter each time and stops at 0, where
// the nest is lost: 50 - 2 x 20 leaves 10 and keeps it, 3 - 3 x 1 reaches 0 and loses it, and 5 -
// 20 gives 0, not -15.
struct WearCase {
    std::string what;
    int durability;
    int perEnter;
    int enters;
    bool nestAfter;
    int durabilityAfter;
};

TEST(HomeTest, EachEnterWearsTheNest) {
    const std::vector<WearCase> cases = {
        {"one enter", 50, 1, 1, true, 49},      {"three enters", 50, 1, 3, true, 47},
        {"larger wear", 50, 20, 2, true, 10},   {"worn out on the last enter", 3, 1, 3, false, 0},
        {"wear past zero", 5, 20, 1, false, 0},
    };
    for (const WearCase& c : cases) {
        ActionsTestWorld game;
        House& house = game.AddHouse(3, 0, 20);
        house.haveNest = true;
        // Any count above 0 would do; it lets the check below see that losing the nest also
        // empties it.
        house.curNest = 4;
        house.nestDurability = c.durability;
        game.player->houseDurabilityPerEnter = c.perEnter;
        game.script->curTargetHouse = &house;
        // There is no exit between the presses, so entering again while already inside still wears
        // the nest and sends its own quest event.
        for (int i = 0; i < c.enters; ++i) game.script->EnterHouseButton();
        EXPECT_EQ(house.haveNest, c.nestAfter) << c.what;
        EXPECT_EQ(house.nestDurability, c.durabilityAfter) << c.what;
        EXPECT_EQ(house.curNest, c.nestAfter ? 4 : 0) << c.what;
        // One event is expected for each enter, including the one that destroys the nest.
        EXPECT_EQ(game.QuestEvents(),
                  std::vector<QuestEvent>(static_cast<std::size_t>(c.enters), QuestEvent::HOUSE_ENTER))
            << c.what;
    }
}

TEST(HomeTest, EnteringWithoutAnyHomeDoesNothing) {
    ActionsTestWorld game;
    // Kept for an exact comparison: without a target the squirrel must not be moved at all.
    const Vector3 before = game.script->transform().position();
    game.script->EnterHouseButton();
    EXPECT_FALSE(game.player->insideHouse);
    EXPECT_EQ(game.script->transform().position(), before);
    EXPECT_TRUE(game.quest.calls.empty());
}

}  // namespace
}  // namespace actions_test
