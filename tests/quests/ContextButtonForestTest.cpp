// The HUD's context button played through the player's keys in the generated forests: its icon
// is always the one of what a press does, and a press does what the icon shows.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "game/player/HouseExitScript.h"
#include "game/player/NestScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "tests/quests/QuestForest.h"

namespace quests_test {
namespace {

template <class T>
T* NearestTo(engine::World& world, const Vector3& at) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : world.FindAllOfType<T>()) {
        const float d = glm::distance(candidate->transform().position(), at);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

std::string IconOf(QuestForest& game, Special state) {
    return game.hud().specialImages.at(static_cast<std::size_t>(state));
}

// Runs from three metres before the door of `home` until the button offers to go in.
bool RunToDoor(QuestForest& game, House& home) {
    const Vector3 trunk = home.transform().position();
    const Vector3 door = home.houseExit->transform().position();
    game.script().curTargetHouse = nullptr;
    game.PlaceNear(door, 3, door - trunk);
    return game.RunTowards(
        trunk, 3, [&] { return game.script().curTargetHouse.get() == &home && game.Offers(Special::ENTER_HOME); });
}

TEST(ContextButtonForestTest, EachOfferShowsItsIconAndInsideAHollowTheKeyLeaves) {
    test::TempDir dir;
    QuestForest game("Main", dir.path() + "/files");
    ASSERT_TRUE(game.loaded());
    const std::vector<std::string>& icons = game.hud().specialImages;
    ASSERT_EQ(icons.size(), 8u);
    EXPECT_EQ(std::set<std::string>(icons.begin(), icons.end()).size(), 8u) << "one icon per state";
    PlayerManager& player = game.player();
    House& home = *player.houses[0];
    home.haveNest = true;
    home.nestDurability = 80;
    player.curSleep = 0;  // tired: the nest offers sleep

    ASSERT_TRUE(RunToDoor(game, home));
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::ENTER_HOME));
    game.Key("Special");
    ASSERT_TRUE(player.insideHouse);

    NestScript* nest = NearestTo<NestScript>(game.world(), game.Position());
    ASSERT_NE(nest, nullptr);
    ASSERT_TRUE(game.RunTowards(nest->transform().position(), 4, [&] { return game.Offers(Special::SLEEP); }));
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::SLEEP));

    // The way out offers to leave, with the leaving icon, and the key leaves: no sleep.
    HouseExitScript* exit = NearestTo<HouseExitScript>(game.world(), game.Position());
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(game.RunTowards(exit->transform().position(), 4, [&] { return game.Offers(Special::EXIT_HOME); }));
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::EXIT_HOME));
    game.Key("Special");
    game.Step(30);
    EXPECT_FALSE(player.insideHouse);
    EXPECT_FALSE(player.sleeping);

    player.curSleep = player.maxSleep;
    player.thirsty = true;
    ASSERT_TRUE(game.Drink());
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::DRINK));
}

TEST(ContextButtonForestTest, ASnowHeapOffersDiggingWithTheDiggingIconAndClearsItOnceDug) {
    test::TempDir dir;
    QuestForest game("Winter", dir.path() + "/files");
    ASSERT_TRUE(game.loaded());
    Managers::Of(game.world()).seasonManager->curSeason = SeasonManager::Season::WINTER;
    // The items cover themselves with their heaps once the scene's saved flags are applied.
    SnowHeapScript* heap = nullptr;
    for (int frame = 0; frame < 120 && !heap; ++frame) {
        game.Step(1);
        for (SnowHeapScript* h : game.world().FindAllOfType<SnowHeapScript>()) {
            if (h->buriedItem && h->sceneObject().activeInTree()) heap = h;
        }
    }
    ASSERT_NE(heap, nullptr);
    const Vector3 at = heap->transform().position();
    game.PlaceNear(at, 3);
    ASSERT_TRUE(game.RunTowards(at, 3, [&] { return game.Offers(Special::SNOW_HEAP); }));
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::SNOW_HEAP));
    for (int i = 0; i < 120 && game.player().actionPause; ++i) game.Step(1);
    game.Key("Special");
    game.Seconds(game.player().diggingSpeed + 0.5);
    EXPECT_FALSE(game.Offers(Special::SNOW_HEAP));
    EXPECT_EQ(game.windows().specialButtonState, Special::DISABLE);
    EXPECT_EQ(game.SpecialIcon(), IconOf(game, Special::DISABLE));
}

}  // namespace
}  // namespace quests_test
