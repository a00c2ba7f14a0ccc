// The winter forest's own quest: an ice acorn (dug out of its snow heap with the special button
// where one covers it) picked up by running into it completes the ice-acorn quest.

#include <gtest/gtest.h>

#include <string>

#include "game/quests/QuestTexts.h"
#include "game/world/IceCornScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "tests/quests/QuestForest.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

TEST(QuestWinterForestTest, PickingUpAnIceAcornCompletesTheIceAcornQuest) {
    test::TempDir dir;
    QuestForest game("Winter", dir.path() + "/files");
    ASSERT_TRUE(game.loaded());
    Managers::Of(game.world()).seasonManager->curSeason = SeasonManager::Season::WINTER;
    game.board().questInterval = 0.1f;
    ASSERT_EQ(game.NextQuest(), ListIndexOf("FindHome"));
    game.OnlyChance(ListIndexOf("IceCornQuest"));
    ASSERT_TRUE(game.EnterHome(*game.player().houses[0]));
    ASSERT_EQ(game.NextQuest(5), ListIndexOf("IceCornQuest"));
    EXPECT_EQ(game.QuestProgress(), "0/1");

    // The ice acorn on the ground nearest to the home, and the snow heap over it if any.
    IceCornScript* ice = nullptr;
    const Vector3 home = game.player().house->transform().position();
    for (IceCornScript* corn : game.world().FindAllOfType<IceCornScript>()) {
        const Vector3 p = corn->transform().position();
        if (corn->isPicked || !corn->sceneObject().activeInTree() || p.y - game.GroundAt(p.x, p.z) > 1) continue;
        if (!ice || glm::distance(p, home) < glm::distance(ice->transform().position(), home)) ice = corn;
    }
    ASSERT_NE(ice, nullptr);
    SnowHeapScript* heap = nullptr;
    for (SnowHeapScript* h : game.world().FindAllOfType<SnowHeapScript>()) {
        if (h->buriedItem.get() == &ice->sceneObject()) heap = h;
    }
    ASSERT_TRUE(game.LeaveHome());
    if (heap) {
        const Vector3 at = heap->transform().position();
        game.PlaceNear(at, 3);
        ASSERT_TRUE(game.RunTowards(at, 3, [&] { return game.windows().specialButtonState == Special::SNOW_HEAP; }));
        for (int i = 0; i < 120 && game.player().actionPause; ++i) game.Step(1);
        ASSERT_TRUE(game.PressSpecial(Special::SNOW_HEAP));
        game.Seconds(game.player().diggingSpeed + 0.5);
    }
    // Uncovered, the acorn is picked up by running into it (at once if the squirrel stands on it).
    if (!ice->isPicked) {
        const Vector3 acorn = ice->transform().position();
        game.PlaceNear(acorn, 2.5f);
        ASSERT_TRUE(game.RunTowards(acorn, 3, [&] { return ice->isPicked; }));
    }
    EXPECT_EQ(game.board().Current(), nullptr);
    EXPECT_EQ(game.QuestReward(), QuestTexts::Reward(100));
}

}  // namespace
}  // namespace quests_test
