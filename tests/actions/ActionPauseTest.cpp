/*
 * Checks how long an action pause locks the player and what ends it. Each case builds its own
 * ActionsTestWorld, starts a pause through the script, steps the world's time and reads the
 * player's flags. Time is stepped by seconds where a tolerance is enough and by frames where the
 * exact end matters.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

struct PauseCase {
    Pause pause;
    float diggingSpeed;
    double seconds;  // how long the squirrel stays locked
};

TEST(ActionPauseTest, LocksForThePauseLength) {
    const std::vector<PauseCase> cases = {
        {Pause::ATTACK, 2.5f, 0.3},       {Pause::EAT, 2.5f, 2.0},     {Pause::DRINKING, 2.5f, 3.001},
        {Pause::TAKE_CHILD, 2.5f, 1.002}, {Pause::DIGGING, 2.5f, 2.5}, {Pause::DIGGING, 0.5f, 0.5},
    };
    for (const PauseCase& c : cases) {
        ActionsTestWorld game;
        game.player->diggingSpeed = c.diggingSpeed;
        game.script->StartPause(c.pause);
        const std::string what = "pause " + std::to_string(static_cast<int>(c.pause));
        EXPECT_FLOAT_EQ(game.script->curActionInterval(), static_cast<float>(c.seconds)) << what;
        game.world.StepSeconds(c.seconds - 0.1);
        EXPECT_TRUE(game.player->actionPause) << what;
        game.world.StepSeconds(0.2);
        EXPECT_FALSE(game.player->actionPause) << what;
    }
}

TEST(ActionPauseTest, APauseAtSixtyFramesLastsItsLengthAndNotAFrameMore) {
    struct FrameCase {
        Pause pause;
        int frames;  // the first frame count at which the length has passed
    };
    // The length times 60, rounded up to a whole frame: 0.3 s gives 18, while 3.001 s gives 180.06
    // and so 181.
    const FrameCase cases[] = {
        {Pause::ATTACK, 18}, {Pause::SPECIAL, 30},  {Pause::JUMP, 31},      {Pause::TAKE_WIFE, 61},
        {Pause::EAT, 120},   {Pause::DIGGING, 150}, {Pause::DRINKING, 181},
    };
    for (const FrameCase& c : cases) {
        ActionsTestWorld game;
        game.script->StartPause(c.pause);  // counts the frame it starts in
        const std::string what = "pause " + std::to_string(static_cast<int>(c.pause));
        game.world.Step(c.frames - 1);
        EXPECT_TRUE(game.player->actionPause) << what;
        game.world.Step();
        EXPECT_FALSE(game.player->actionPause) << what;
    }
}

TEST(ActionPauseTest, ASecondPauseReplacesTheFirstAndItsEndSteps) {
    ActionsTestWorld game;
    game.script->StartPause(Pause::EAT);
    game.animator->SetFlag("eat", true);
    game.world.StepSeconds(1);
    game.script->StartPause(Pause::DRINKING);
    // Allows for a single frame, about 0.017 s, but not for the second already spent eating.
    EXPECT_LT(game.script->curActionCooldown(), 0.02f) << "counts from 0 again";

    // 2.5 s after eating began, beyond its 2 s, yet only 1.5 s into the drinking pause.
    game.world.StepSeconds(1.5);  // past the end of the eating pause
    EXPECT_TRUE(game.player->actionPause);
    EXPECT_TRUE(game.animator->GetFlag("eat")) << "the replaced pause ended the eating";
    EXPECT_FALSE(game.animator->GetFlag("idle"));

    game.world.StepSeconds(1.35);  // 2.85 s into the drinking pause
    EXPECT_TRUE(game.player->actionPause);
    // Reaches 3.15 s, past the drinking pause's 3.001.
    game.world.StepSeconds(0.3);  // past the drinking pause, counted from its own start
    EXPECT_FALSE(game.player->actionPause);
    EXPECT_FALSE(game.animator->GetFlag("eat"));
    EXPECT_TRUE(game.animator->GetFlag("idle"));
}

TEST(ActionPauseTest, EndsOnTheNextFrameWhenTheSquirrelIsDead) {
    ActionsTestWorld game;
    game.script->StartPause(Pause::DRINKING);
    // Three frames are far short of the 181 that drinking takes, so only the death can end the
    // pause.
    game.world.Step(3);
    game.player->isDead = true;
    game.world.Step();
    EXPECT_FALSE(game.player->actionPause);
}

TEST(ActionPauseTest, ActionsAreIgnoredWhileAPauseRuns) {
    ActionsTestWorld game;
    // Thirst makes the check meaningful: it must still be set after the button, showing that the
    // drink was refused.
    game.player->thirsty = true;
    game.script->StartPause(Pause::ATTACK);
    game.script->DrinkingButton();
    game.script->SleepButton();
    EXPECT_TRUE(game.player->thirsty);
    EXPECT_FALSE(game.player->sleeping);
    EXPECT_TRUE(game.quest.calls.empty());
}

}  // namespace
}  // namespace actions_test
