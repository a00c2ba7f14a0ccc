/*
 * Checks the squirrel's hunger, sleep, thirst and cold timers by counting ticks, and the frost
 * textures by setting the warmth directly. Most tests call Tick by hand on the fixture's own loop
 * and let ChangesOver list the ticks at which a value changed. One test steps the world instead,
 * so the squirrel's own task does the ticking in game time. The texture tests call
 * UpdateFreezeTexture without any ticks and read the stage index and the materials.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player/BodyStateLoop.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

struct BodyStateLoopTest : ::testing::Test {
    void SetUp() override {
        game.LoadGameScene("Main");
        player = game.player;
        player->curHealth = player->maxHealth = 100;
    }
    // The ticks (1-based) among the first `ticks` at which `value` changed.
    std::vector<int> ChangesOver(int ticks, const std::function<float()>& value) {
        std::vector<int> at;
        for (int t = 1; t <= ticks; ++t) {
            // Sampled right before the tick, so changes made during set-up are not counted.
            const float before = value();
            loop.Tick(*player, *game.script);
            if (value() != before) at.push_back(t);
        }
        return at;
    }

    test::PlayerTestWorld game;
    PlayerManager* player = nullptr;
    // The timers carry over between ChangesOver calls in a test, so a later call goes on from
    // where the earlier one stopped unless loop is replaced.
    BodyStateLoop loop;
};

TEST_F(BodyStateLoopTest, TimersActAfterTheirIntervalsInTicksWithTheDefaults) {
    struct Case {
        std::string what;
        std::function<void(PlayerManager&)> setUp;
        std::function<float(PlayerManager&)> value;
        int ticks;
        std::vector<int> expected;
    };
    // Thirst is a flag: it changes once, at tick 201, and then stays set. The other values change
    // again at each multiple of their interval.
    const Case cases[] = {
        {"hunger", [](PlayerManager&) {}, [](PlayerManager& p) { return float(p.curHungry); }, 100, {32, 64, 96}},
        {"sleep", [](PlayerManager&) {}, [](PlayerManager& p) { return float(p.curSleep); }, 130, {62, 124}},
        {"thirst", [](PlayerManager&) {}, [](PlayerManager& p) { return float(p.thirsty); }, 300, {201}},
        {"winter cold outdoors",
         [this](PlayerManager& p) {
             game.seasons->curSeason = SeasonManager::Season::WINTER;
             p.freezeStats.freezeIncValue = -5;
         },
         [](PlayerManager& p) { return p.freezeStats.curFreeze; },
         34,
         {11, 22, 33}},
    };
    for (const Case& c : cases) {
        // Fresh timers and summer come before setUp: leftover ticks would shift the expected
        // numbers, and setting summer later would undo the winter case.
        loop = BodyStateLoop{};
        game.seasons->curSeason = SeasonManager::Season::SUMMER;
        c.setUp(*player);
        EXPECT_EQ(ChangesOver(c.ticks, [&] { return c.value(*player); }), c.expected) << c.what;
    }
}

TEST_F(BodyStateLoopTest, SleepingStopsEveryTimerWhereItStands) {
    game.seasons->curSeason = SeasonManager::Season::WINTER;
    player->freezeStats.freezeIncValue = -5;
    for (int t = 0; t < 20; ++t) loop.Tick(*player, *game.script);
    player->sleeping = true;
    const BodyStateLoop held = loop;
    const float freeze = player->freezeStats.curFreeze;
    // 500 ticks exceed the longest interval tested here, 201, so a timer that kept running would
    // show.
    for (int t = 0; t < 500; ++t) loop.Tick(*player, *game.script);
    EXPECT_EQ(player->curHungry, 50);
    EXPECT_EQ(player->curSleep, 50);
    EXPECT_FALSE(player->thirsty);
    EXPECT_EQ(player->freezeStats.curFreeze, freeze);
    EXPECT_EQ(loop.hungryTimer, held.hungryTimer);
    EXPECT_EQ(loop.drinkTimer, held.drinkTimer);
    // OnCreate again, hunger acts on its 32nd tick counted without the sleeping ones.
    player->sleeping = false;
    // 20 ticks before the sleep and 12 after it make 32.
    EXPECT_EQ(ChangesOver(12, [&] { return float(player->curHungry); }), std::vector<int>{12});
}

TEST_F(BodyStateLoopTest, AtZeroSatietyTheSquirrelLosesHealthEveryHungerTick) {
    player->curHungry = 0;
    player->healthLostValue = 2;
    EXPECT_EQ(ChangesOver(100, [&] { return float(player->curHealth); }), (std::vector<int>{32, 64, 96}));
    EXPECT_EQ(player->curHealth, 94);
    EXPECT_EQ(player->curHungry, 0);
}

TEST_F(BodyStateLoopTest, TheSquirrelsTaskTicksEveryTenthOfASecondOfGameTime) {
    player->curHungry = 0;
    game.world.Step();  // the squirrel starts: first tick at once
    // The first tick comes at time 0, so tick 96, the third hunger tick, falls at 9.5 s. The
    // fourth, tick 128, would need 12.7 s.
    game.world.StepSeconds(9.65, 0.05);
    EXPECT_EQ(player->curHealth, 97) << "one health per 3.2 s";
    game.world->time().SetTimeScale(0);
    game.world.StepSeconds(10, 0.05);
    EXPECT_EQ(player->curHealth, 97);
}

TEST_F(BodyStateLoopTest, WinterColdHurtsOutdoorsAtZeroWarmthAndHomesWarm) {
    game.seasons->curSeason = SeasonManager::Season::WINTER;
    player->freezeStats.curFreeze = 0;
    player->freezeStats.freezeIncValue = -1;
    player->freezeStats.healthLostValue = 3;
    EXPECT_EQ(ChangesOver(33, [&] { return float(player->curHealth); }), (std::vector<int>{11, 22, 33}));
    EXPECT_EQ(player->curHealth, 91);

    // The skin's resistance counts against the cold: -1 + 1.5 warms.
    player->freezeResist = 1.5f;
    // The value is a constant because only the ticks are wanted: 11 more complete one cold
    // interval, which adds 0.5 once.
    ChangesOver(11, [] { return 0.0f; });
    EXPECT_FLOAT_EQ(player->freezeStats.curFreeze, 0.5f);
    EXPECT_EQ(player->curHealth, 91);

    player->insideHouse = true;
    player->freezeStats.curFreeze = 998.5f;
    // Indoors the warmth does not wait for the 11-tick interval: it rises on the first tick,
    // reaches its limit of 1000 on the second, and the third changes nothing.
    EXPECT_EQ(ChangesOver(3, [&] { return player->freezeStats.curFreeze; }), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(player->freezeStats.curFreeze, 1000);
}

TEST_F(BodyStateLoopTest, FrostStagesShowOnBodyAndWings) {
    auto& stats = player->freezeStats;
    stats.freezeBodyTextures = {"b0", "b1", "b2", "b3", "b4"};
    stats.freezeWingsTextures = {"w0", "w1", "w2", "w3", "w4"};
    game.seasons->curSeason = SeasonManager::Season::WINTER;
    struct Case {
        float curFreeze;
        int stage;
    };
    // The last case follows one at stage 4, so finding b0 after the loop shows that the decal also
    // goes back.
    for (const Case& c :
         {Case{1000, 0}, Case{850, 1}, Case{700, 2}, Case{250, 3}, Case{100, 4}, Case{0, 4}, Case{950, 0}}) {
        stats.curFreeze = c.curFreeze;
        BodyStateLoop::UpdateFreezeTexture(*player);
        EXPECT_EQ(stats.curFreezeTextureIndex, c.stage) << c.curFreeze;
        if (c.stage > 0) {
            EXPECT_EQ(game.body->material().GetTexture("_DecalTex"), "b" + std::to_string(c.stage));
            EXPECT_EQ(game.wings->material().GetTexture("_DecalTex"), "w" + std::to_string(c.stage));
        }
    }
    EXPECT_EQ(game.body->material().GetTexture("_DecalTex"), "b0");

    // Winter first puts b4 on the body; summer then resets the stage index to 0 but leaves the
    // texture as it is.
    stats.curFreeze = 0;
    BodyStateLoop::UpdateFreezeTexture(*player);
    game.seasons->curSeason = SeasonManager::Season::SUMMER;
    BodyStateLoop::UpdateFreezeTexture(*player);
    EXPECT_EQ(stats.curFreezeTextureIndex, 0);
    EXPECT_EQ(game.body->material().GetTexture("_DecalTex"), "b4") << "summer leaves the squirrel alone";
}

TEST_F(BodyStateLoopTest, AMissingFrostTextureLeavesTheMaterialAlone) {
    player->freezeStats.freezeBodyTextures = {"b0"};
    game.seasons->curSeason = SeasonManager::Season::WINTER;
    player->freezeStats.curFreeze = 0;
    // Stage 4 lies past the single body texture: the index is still recorded, but no decal is set.
    BodyStateLoop::UpdateFreezeTexture(*player);
    EXPECT_EQ(player->freezeStats.curFreezeTextureIndex, 4);
    EXPECT_FALSE(game.body->material().HasTexture("_DecalTex"));
}

}  // namespace
