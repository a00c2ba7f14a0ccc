/*
 * Runs the whole game up to its HUD, changes the player's values through PlayerManager's methods
 * and checks that the bars catch up by themselves. Both tests read the expected fill back from the
 * player after the change, then step the game until the bar arrives or the limit given to
 * StepUntil runs out. Setting the player asleep first matters, because needs that kept falling
 * would move the target while a bar is still travelling towards it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// The real game in its first scene: each need changed through its door reaches its HUD bar
// with nobody calling the bar.
TEST(HudFollowsNeedsTest, EachNeedChangedThroughItsDoorShowsOnItsBar) {
    // The ratio is worked out from the player's fields once the change is made, so the expected
    // value already includes whatever limits or rounding the setter applied.
    struct Case {
        std::string name;
        std::function<void(PlayerManager&)> change;
        std::function<engine::Image*(WindowGame&)> bar;
        std::function<float(const PlayerManager&)> ratio;
    };
    const std::vector<Case> cases = {
        {"health", [](PlayerManager& p) { p.SetHealth(p.maxHealth / 4); },
         [](WindowGame& h) { return h.healthBar.get(); },
         [](const PlayerManager& p) { return static_cast<float>(p.curHealth) / static_cast<float>(p.maxHealth); }},
        {"hunger", [](PlayerManager& p) { p.AddHunger(-p.maxHungry / 2); },
         [](WindowGame& h) { return h.hungryBar.get(); },
         [](const PlayerManager& p) { return static_cast<float>(p.curHungry) / static_cast<float>(p.maxHungry); }},
        {"sleep", [](PlayerManager& p) { p.SetSleep(p.maxSleep / 5); }, [](WindowGame& h) { return h.sleepBar.get(); },
         [](const PlayerManager& p) { return static_cast<float>(p.curSleep) / static_cast<float>(p.maxSleep); }},
    };
    GameInterface game;
    game.StartToTitle();
    game.PlayToHud();
    ASSERT_TRUE(game.StepUntil([&] { return game.hud().IsShowing(); }, 600));
    // The body loop keeps wearing the needs down; it rests while the player sleeps.
    game.player().sleeping = true;

    for (const Case& c : cases) {
        engine::Image* bar = c.bar(game.hud());
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(bar, nullptr) << c.name;
        const float before = bar->fillFraction();
        c.change(game.player());
        const float expected = c.ratio(game.player());
        // Without this gap a bar that never moved could pass: at a fill of 0.50 with 0.52
        // expected, the difference of 0.02 fails here.
        ASSERT_GT(std::abs(before - expected), 0.05f) << c.name << ": the change is large enough to see";
        // The result is dropped on purpose: if the bar does not arrive in time, the check below
        // fails and prints the fill it did reach.
        game.StepUntil([&] { return std::abs(bar->fillFraction() - expected) < 1e-4f; }, 180);
        EXPECT_NEAR(bar->fillFraction(), expected, 1e-4f) << c.name;
    }
}

// The experience bar and the level follow each gain made through the player's door; a gain
// that completes a level shows the level-up panel.
TEST(HudFollowsNeedsTest, TheExperienceBarAndTheLevelFollowEachGain) {
    struct Case {
        std::string name;
        std::function<int(const PlayerManager&)> amount;
        bool levelUp;
    };
    // Amounts are computed when a case runs, so the second starts from what the first left. With
    // maxExp 100, curExp 50 and maxExpPerLevel 20 it gains 70: 50 to reach the maximum and 20
    // beyond.
    const std::vector<Case> cases = {
        {"a plain gain", [](const PlayerManager& p) { return (p.maxExp - p.curExp) / 2; }, false},
        {"a gain across a level", [](const PlayerManager& p) { return p.maxExp - p.curExp + p.maxExpPerLevel; }, true},
    };
    GameInterface game;
    game.StartToTitle();
    game.PlayToHud();
    ASSERT_TRUE(game.StepUntil([&] { return game.hud().IsShowing(); }, 600));
    game.player().sleeping = true;
    PlayerManager& player = game.player();
    player.expMultiplier = 1;
    WindowGame& hud = game.hud();
    ASSERT_TRUE(hud.expBarUI.mainFillImage && hud.levelText && hud.levelUpPanel);

    for (const Case& c : cases) {
        const int level = player.level;
        // Hidden before each gain, so that a panel left open by an earlier one cannot pass for the
        // result of this one.
        hud.levelUpPanel->Activate(false);
        player.ExpGain(c.amount(player));
        ASSERT_EQ(player.level > level, c.levelUp) << c.name;
        EXPECT_EQ(hud.levelText->text, std::to_string(player.level)) << c.name;
        EXPECT_EQ(hud.levelUpPanel->activeFlag(), c.levelUp) << c.name;
        const float expected = static_cast<float>(player.curExp) / static_cast<float>(player.maxExp);
        game.StepUntil([&] { return std::abs(hud.expBarUI.fill() - expected) < 1e-4f; }, 240);
        EXPECT_NEAR(hud.expBarUI.fill(), expected, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace interface_test
