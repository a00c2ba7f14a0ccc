/*
 * Checks what drinking and digging do to the squirrel's stats, quests, animation and timing. Each
 * case builds its own world, sets the level name and the starting values, presses the button and
 * reads the results, most of them at once. Digging is also followed through time to the end of its
 * pause.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

struct DrinkCase {
    std::string level;
    int hungry;
    float freeze;
    int hungryAfter;
    float freezeAfter;
};

TEST(DrinkTest, QuenchesThirstFeedsALittleAndWarmsInWinter) {
    // A drink adds 10 to hunger, capped at 100, so 95 ends at 100. In Winter it also adds 100 to
    // freeze, capped at 1000, so 950 ends at 1000.
    const std::vector<DrinkCase> cases = {
        {"Main", 50, 500, 60, 500},
        {"Main", 95, 500, 100, 500},
        {"Winter", 50, 500, 60, 600},
        {"Winter", 50, 950, 60, 1000},
    };
    for (const DrinkCase& c : cases) {
        ActionsTestWorld game;
        game.SetLevel(c.level);
        game.player->thirsty = true;
        game.player->curHungry = c.hungry;
        game.player->freezeStats.curFreeze = c.freeze;
        // The timer and the special button start in the state opposite to the expected one, so the
        // checks below can see them change.
        game.script->bodyStateLoop.drinkTimer = 7;
        game.windows->specialButton->Activate(true);
        const int exp = game.player->curExp;

        game.script->DrinkingButton();

        const std::vector<QuestCall> quest = {{QuestEvent::WATER_DRINKED, 0, 0}, {QuestEvent::FOOD_EATED, 0, 0}};
        // Comparing the whole list also rules out extra calls and a different order.
        EXPECT_EQ(game.quest.calls, quest) << c.level;
        EXPECT_FALSE(game.player->thirsty);
        EXPECT_FLOAT_EQ(game.script->bodyStateLoop.drinkTimer, 0);
        EXPECT_EQ(game.player->curHungry, c.hungryAfter) << c.level;
        EXPECT_FLOAT_EQ(game.player->freezeStats.curFreeze, c.freezeAfter) << c.level;
        EXPECT_EQ(game.player->curExp - exp, game.player->expForDrink);
        EXPECT_TRUE(game.animator->GetFlag("drink"));
        EXPECT_FALSE(game.SpecialButtonShown());
        EXPECT_FLOAT_EQ(game.script->curActionInterval(), 3.001f);
    }
}

struct DigCase {
    std::string level;
    float diggingSpeed;
    float freezeAfter;
};

TEST(DigTest, DiggingLastsTheDiggingSpeedAndWarmsOnlyInWinter) {
    // Both Winter rows gain the same 100, so the warmth does not depend on how long the digging
    // lasts.
    const std::vector<DigCase> cases = {
        {"Winter", 2.5f, 600},
        {"Winter", 0.6f, 600},
        {"Main", 2.5f, 500},
    };
    for (const DigCase& c : cases) {
        ActionsTestWorld game;
        game.SetLevel(c.level);
        game.player->diggingSpeed = c.diggingSpeed;
        game.player->freezeStats.curFreeze = 500;
        auto& heap = game.world->CreateObject("SnowHeap").Attach<SnowHeapScript>();
        // The heap is assigned directly, with no need for the squirrel to walk up to it.
        game.script->snowHeap = &heap;

        game.script->SnowHeapButton();

        EXPECT_EQ(game.items->curDigged, 1);
        EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::DIGGED});
        EXPECT_EQ(game.Plays(ActionsTestWorld::kDigging), 1u);
        EXPECT_TRUE(game.script->diggingParticle->isPlaying());
        EXPECT_TRUE(game.animator->GetFlag("dig"));
        EXPECT_FLOAT_EQ(game.player->freezeStats.curFreeze, c.freezeAfter) << c.level;

        // diggingSpeed acts as a duration in seconds: at 2.5 the squirrel is still busy after 2.4
        // and free by 2.6.
        game.world.StepSeconds(c.diggingSpeed - 0.1);
        EXPECT_TRUE(game.player->actionPause) << c.diggingSpeed;
        game.world.StepSeconds(0.2);
        EXPECT_FALSE(game.player->actionPause) << c.diggingSpeed;
        EXPECT_FALSE(game.animator->GetFlag("dig"));
        EXPECT_FALSE(game.script->diggingParticle->isPlaying());
    }
}

// With no heap set, the press must neither count a dig nor start the pause.
TEST(DigTest, NothingWithoutASnowHeap) {
    ActionsTestWorld game;
    game.script->SnowHeapButton();
    EXPECT_EQ(game.items->curDigged, 0);
    EXPECT_FALSE(game.player->actionPause);
}

}  // namespace
}  // namespace actions_test
