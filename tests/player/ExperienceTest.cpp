/*
 * Checks how gained experience turns into levels, statistics, notices and effects. Gains go
 * through ExpGain, which multiplies and truncates the amount and then pays for as many levels as
 * it covers; one test calls LvlUpStats directly to watch the statistics without any experience.
 * The fixture loads "Main" before each of its tests and empties the achievement list, so the
 * counts come from the test's own gains. The goal starts at 100 and grows by 15 a level, and most
 * expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

struct ExperienceTest : ::testing::Test {
    void SetUp() override {
        game.LoadGameScene("Main");
        player = game.player;
        // A scene load can report achievements of its own, so the list is emptied after it and not
        // before.
        game.achievements.clear();
    }
    long LevelUps() const {
        return std::count(game.achievements.begin(), game.achievements.end(), AchievementsEvent::LEVEL_UP);
    }

    test::PlayerTestWorld game;
    PlayerManager* player = nullptr;
};

TEST(ExperienceGainTest, GainsAreTruncatedAndCarryOverLevels) {
    struct Case {
        float multiplier;
        int curExp;
        int amount;
        int gained;
        int expectedExp;
        int expectedLevel;
        int expectedMaxExp;
    };
    // The 350 row pays 100, 115 and 130 in turn: 350 - 345 leaves 5 towards a goal of 145. The
    // last row shows that a loss is not floored at zero, since curExp ends at -4.
    const Case cases[] = {
        {1.15f, 0, 10, 11, 11, 1, 100},                                 // 11.5 truncated
        {1.0f, 95, 11, 11, 6, 2, 115},                                  // one level, 6 left over
        {1.0f, 0, 350, 350, 5, 4, 145},                                 // 100 + 115 + 130 for three levels
        {1.0f, 0, 99, 99, 99, 1, 100},  {1.5f, 0, -3, -4, -4, 1, 100},  // -4.5 truncated towards zero
    };
    for (const Case& c : cases) {
        // Each row needs a new world, because totalExp, the level and the sounds played add up
        // over gains and are compared with one gain here.
        test::PlayerTestWorld game;
        game.LoadGameScene("Main");
        PlayerManager& p = *game.player;
        game.achievements.clear();
        p.expMultiplier = c.multiplier;
        p.curExp = c.curExp;
        p.ExpGain(c.amount);
        EXPECT_EQ(p.curExp, c.expectedExp) << c.amount;
        EXPECT_EQ(p.level, c.expectedLevel) << c.amount;
        EXPECT_EQ(p.maxExp, c.expectedMaxExp) << c.amount;
        EXPECT_EQ(p.totalExp, c.gained) << c.amount;
        const auto ups = std::count(game.achievements.begin(), game.achievements.end(), AchievementsEvent::LEVEL_UP);
        // Achievements count levels while the sound counts gains: the 350 row reports LEVEL_UP
        // three times and plays one clip.
        EXPECT_EQ(ups, c.expectedLevel - 1) << c.amount;
        EXPECT_EQ(game.LevelUpSounds(), c.expectedLevel > 1 ? 1u : 0u) << "one sound however many levels";
    }
}

TEST_F(ExperienceTest, EachGainIsAnnouncedAndALevelOnceHoweverManyItCompletes) {
    struct Case {
        const char* what;
        int curExp, maxExp, amount;
        int levelNotices;
    };
    const Case cases[] = {
        {"a plain gain", 10, 100, 20, 0}, {"one level", 95, 100, 10, 1},       {"three levels", 0, 100, 350, 1},
        {"a loss", 50, 100, -5, 0},       {"no experience goal", 0, 0, 50, 0},
    };
    for (const Case& c : cases) {
        // The rows share one player, whose level and goal keep rising, so both values are set
        // again for each row.
        player->curExp = c.curExp;
        player->maxExp = c.maxExp;
        int experienceNotices = 0, levelNotices = 0;
        int levelSeen = 0;
        // The listeners capture the counters by reference. Declared after them, the connections
        // are destroyed first at the end of each pass.
        const Connection experience = player->ExperienceChanged.Connect([&] { ++experienceNotices; });
        const Connection level = player->LeveledUp.Connect([&] {
            ++levelNotices;
            levelSeen = player->level;
        });
        const int before = player->level;
        player->ExpGain(c.amount);
        EXPECT_EQ(experienceNotices, 1) << c.what;
        EXPECT_EQ(levelNotices, c.levelNotices) << c.what;
        if (c.levelNotices > 0) {
            EXPECT_GT(player->level, before) << c.what;
            EXPECT_EQ(levelSeen, player->level) << c.what << ": announced once every level is counted";
        }
    }
}

TEST_F(ExperienceTest, EachLevelRaisesHealthAndEveryThirdTheBite) {
    // Starting below the maximum shows that a level adds 10 to the current health and does not
    // refill it: nine levels give 140 of 190.
    player->curHealth = 50;
    std::vector<int> attackRaisedAt;
    for (int target = 2; target <= 10; ++target) {
        const int attack = player->attackDamage;
        player->LvlUpStats();
        ASSERT_EQ(player->level, target);
        if (player->attackDamage != attack) attackRaisedAt.push_back(target);
    }
    EXPECT_EQ(attackRaisedAt, (std::vector<int>{3, 6, 9}));
    // Integer division gives 3 here, one for each of the levels 3, 6 and 9; level 10 adds nothing.
    EXPECT_EQ(player->attackDamage, 10 + 10 / 3);
    EXPECT_EQ(player->maxHealth, 100 + 10 * 9);
    EXPECT_EQ(player->curHealth, 50 + 10 * 9);
    EXPECT_EQ(player->maxExp, 100 + 15 * 9);
}

TEST_F(ExperienceTest, TheLevelUpEffectPlaysOnlyWhileTheHudShows) {
    auto& particle = game.world->CreateObject("levelParticle").Attach<engine::ParticleSystem>();
    game.script->levelParticle = &particle;
    game.hudObject->Activate(false);
    player->ExpGain(100);
    EXPECT_EQ(player->level, 2);
    EXPECT_FALSE(particle.isPlaying());
    EXPECT_EQ(game.LevelUpSounds(), 1u);

    game.hudObject->Activate(true);
    // After the first level the goal is 115, so this gain completes exactly one more.
    player->ExpGain(115);
    EXPECT_TRUE(particle.isPlaying());
    EXPECT_EQ(game.LevelUpSounds(), 2u);
    EXPECT_EQ(LevelUps(), 2);
}

TEST_F(ExperienceTest, AZeroExperienceGoalGainsNoLevels) {
    player->maxExp = 0;
    // With no growth per level either, a loop that pays for levels would never run out of
    // experience.
    player->maxExpPerLevel = 0;
    player->ExpGain(50);
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->curExp, 50);
    EXPECT_EQ(LevelUps(), 0);
}

TEST_F(ExperienceTest, InTheSummerSceneTheMatesAppearAtTheirLevel) {
    auto& wifes = game.world->CreateObject("wifes");
    // The fixture has already loaded "Main", but without this object. The load is what hides it,
    // so it has to run again.
    game.LoadGameScene("Main");
    ASSERT_FALSE(wifes.activeFlag()) << "level 1 is below the mates' level";
    player->ExpGain(100);
    EXPECT_TRUE(wifes.activeFlag());
}

}  // namespace
