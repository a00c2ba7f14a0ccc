// A glide cut off by the squirrel's death, in the generated summer forest, through the keys.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/services/Achievements.h"
#include "tests/support/ForestPlayer.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace {

bool AGlideTimerRuns(engine::World& world) {
    for (const Achievements* tracker : world.FindAllOfType<Achievements>(true))
        if (tracker->flyTimeStarted) return true;
    return false;
}

// The glide timer counts only while a glide goes on: a death mid-glide ends it as a landing
// would, or the seconds dead and respawning would count towards the glide achievement.
TEST(GlideDeathForestTest, ADeathMidGlideEndsTheGlideAndItsTimer) {
    test::TempDir dir;
    std::unique_ptr<engine::World> world = test::StartInScene(dir.path() + "/files", "Main");
    ASSERT_TRUE(world);
    test::ForestPlayer keys(*world);
    keys.StepSeconds(3);
    PlayerManager& player = keys.player();
    ASSERT_TRUE(player.playerMove && player.playerScript);

    keys.input().SetAxis("Vertical", 1);
    keys.Step(30);
    keys.Key("Jump");
    keys.Key("Jump");  // in the air: the wings open
    ASSERT_TRUE(player.playerMove->WingsShown());
    ASSERT_TRUE(AGlideTimerRuns(*world));

    player.playerScript->Damage(player.curHealth, true);  // a bite takes the last of its health
    keys.Step();
    EXPECT_FALSE(player.playerMove->WingsShown());
    EXPECT_FALSE(AGlideTimerRuns(*world)) << "the glide timer counts on through the death";
    keys.input().SetAxis("Vertical", 0);
    world.reset();
}

}  // namespace
