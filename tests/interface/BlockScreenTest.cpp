/*
 * Plays the HUD's block screen, the panel that covers the view during a sleep, a death, a mating
 * or the arrival of a child, and checks it frame by frame. A test starts it through a button,
 * damage or a direct BlockScreen call, notes the panel's alpha, then lets RunBlockScreen record
 * the frames. PhasesOf sorts those frames into fade-in, hold and fade-out, and
 * ExpectCoveredUntilTheEnd checks that the cover stays up until the last one. The alpha has to be
 * read before the frames run, as the first frame is judged against it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/interface/HudTestWorld.h"

namespace interface_test {
namespace {

// Frames of a block screen run by phase: the panel's alpha rising, at 1, falling (or at 0 at
// the end). `ordered`: the phases came in that order, each without a break.
struct Phases {
    int rising = 0;
    int holding = 0;
    int falling = 0;
    bool ordered = true;
};

// Each frame is compared with the one before it. From a start of 0.5, the alphas 0.6, 1, 1, 0.9, 0
// give one rising, two holding and two falling frames.
Phases PhasesOf(float startAlpha, const std::vector<BlockFrame>& frames) {
    Phases p;
    float previous = startAlpha;
    int phase = 0;
    for (const BlockFrame& f : frames) {
        // An alpha of 1 or more is holding even if it has just risen. One below 1 that has not
        // changed counts as falling.
        const int now = f.alpha >= 1 ? 1 : (f.alpha > previous ? 0 : 2);
        // The phase number may stay or grow but not drop. Skipping a phase is allowed, which lets
        // a fast block begin with the fade-out.
        p.ordered = p.ordered && now >= phase;
        phase = now;
        ++(now == 0 ? p.rising : now == 1 ? p.holding : p.falling);
        previous = f.alpha;
    }
    return p;
}

// Every frame but the last has the screen covered and the pause going on.
void ExpectCoveredUntilTheEnd(const std::vector<BlockFrame>& frames, bool sleeping) {
    // A fatal failure here leaves only this helper; the calling test carries on.
    ASSERT_FALSE(frames.empty());
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        ASSERT_TRUE(frames[i].blockScreenOn) << "frame " << i;
        ASSERT_TRUE(frames[i].panelShown) << "frame " << i;
        ASSERT_EQ(frames[i].sleeping, sleeping) << "frame " << i;
    }
    const BlockFrame& end = frames.back();
    EXPECT_FALSE(end.blockScreenOn);
    EXPECT_FALSE(end.panelShown);
    EXPECT_FLOAT_EQ(end.alpha, 0);
}

TEST(BlockScreenTest, SleepDeathMateAndChildEachCoverTheScreenWithTheirPause) {
    struct Case {
        const char* what;
        std::function<void(HudTestWorld&)> act;
        Pause pause;
    };
    const Case cases[] = {
        {"sleep", [](HudTestWorld& g) { g.script->SleepButton(); }, Pause::SLEEP},
        {"death", [](HudTestWorld& g) { g.script->Damage(g.player->maxHealth + 1, false); }, Pause::DIE},
        {"mate",
         [](HudTestWorld& g) {
             g.player->wifeObjs = &g.world->CreateObject("WifeCandidates");
             g.script->FamilyCreateButton();
         },
         Pause::TAKE_WIFE},
        {"child", [](HudTestWorld& g) { g.script->ChildCreateButton(); }, Pause::TAKE_CHILD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so the pause and health left by one cannot affect the next.
        HudTestWorld game;
        House& house = game.AddHouse(2, 20, 20);
        game.player->house = &house;
        c.act(game);
        EXPECT_TRUE(game.hud->blockScreenOn);
        EXPECT_EQ(game.hud->pauseType, c.pause);
        EXPECT_TRUE(game.CaptionShown());
        const std::vector<BlockFrame> frames = game.RunBlockScreen();
        ASSERT_FALSE(frames.empty());
        EXPECT_FALSE(frames.back().blockScreenOn);
        EXPECT_FALSE(game.player->sleeping) << "awake when the screen has cleared";
    }
}

TEST(BlockScreenTest, SleepFadesInHoldsFadesOutAndWakesTheSquirrel) {
    HudTestWorld game;
    game.script->SleepButton();
    ASSERT_TRUE(game.hud->blockScreenOn);
    EXPECT_EQ(game.hud->pauseType, Pause::SLEEP);
    EXPECT_TRUE(game.CaptionShown());

    const float start = game.panel->color.a;
    const std::vector<BlockFrame> frames = game.RunBlockScreen();

    const Phases p = PhasesOf(start, frames);
    EXPECT_TRUE(p.ordered);
    // The margin of 2 allows for the frames at the edges of a phase, where rounding of the alpha
    // can shift the count.
    EXPECT_NEAR(p.rising, 100, 2);   // 0.01 per 0.01 s
    EXPECT_NEAR(p.holding, 300, 2);  // 3 s
    EXPECT_NEAR(p.falling, 100, 2);
    ExpectCoveredUntilTheEnd(frames, true);
    EXPECT_FALSE(game.player->sleeping);
    EXPECT_FALSE(game.CaptionShown());
    EXPECT_FALSE(game.AdviceShown());
    EXPECT_EQ(game.camera->transform().position(), Vector3(7, 8, 9));
}

TEST(BlockScreenTest, FastBlockStartsCoveredAndOnlyFadesOut) {
    HudTestWorld game;
    // Set by hand because BlockScreen is called directly here, without SleepButton.
    game.player->sleeping = true;
    game.hud->BlockScreen(Pause::SLEEP, true);
    EXPECT_FALSE(game.CaptionShown());
    EXPECT_FALSE(game.AdviceShown());
    EXPECT_FLOAT_EQ(game.panel->color.a, 1 - 0.01f);  // the fade-out has begun at once

    const float start = game.panel->color.a;
    const std::vector<BlockFrame> frames = game.RunBlockScreen();

    // The start is already 0.99, so the first recorded frame is lower and counts as falling.
    const Phases p = PhasesOf(start, frames);
    EXPECT_EQ(p.rising, 0);
    EXPECT_EQ(p.holding, 0);
    EXPECT_NEAR(p.falling, 100, 2);
    ExpectCoveredUntilTheEnd(frames, true);
    EXPECT_FALSE(game.player->sleeping);
}

TEST(BlockScreenTest, DeathRespawnsWhenTheScreenStartsToClear) {
    HudTestWorld game;
    game.script->Damage(game.player->maxHealth + 10, false);
    ASSERT_TRUE(game.player->isDead);
    ASSERT_EQ(game.hud->pauseType, Pause::DIE);

    const float start = game.panel->color.a;
    const std::vector<BlockFrame> frames = game.RunBlockScreen();

    ExpectCoveredUntilTheEnd(frames, true);
    // Dead while the screen darkens and holds; alive from the first frame of the fade-out.
    const Phases p = PhasesOf(start, frames);
    ASSERT_GT(p.falling, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // With 100 rising and 300 holding frames, health must be 0 up to frame 399 and above 0
        // from frame 400.
        const bool fadingOut = static_cast<int>(i) >= p.rising + p.holding;
        ASSERT_EQ(frames[i].health > 0, fadingOut) << "frame " << i;
    }
    EXPECT_FALSE(game.player->isDead);
    EXPECT_EQ(game.player->curHealth, game.player->maxHealth / 2);
    EXPECT_FALSE(game.player->sleeping);
}

TEST(BlockScreenTest, ChildWithoutNestClearsTheSpecialButton) {
    using State = WindowManager::SpecialButtonState;
    struct Case {
        const char* what;
        bool haveNest;
        State stateAfter;
    };
    for (const Case& c : {Case{"no nest", false, State::DISABLE}, Case{"nest", true, State::CHILD_EAT}}) {
        HudTestWorld game;
        House& house = game.AddHouse(3, 10, 20);
        house.haveNest = c.haveNest;
        game.player->house = &house;
        game.player->insideHouse = true;
        // Both cases begin in the same state, so the nest case shows that it is kept and the other
        // that it is cleared.
        game.windows->specialButtonState = State::CHILD_EAT;
        game.windows->specialButton->Activate(true);

        game.hud->BlockScreen(Pause::TAKE_CHILD, false);
        const std::vector<BlockFrame> frames = game.RunBlockScreen();

        ExpectCoveredUntilTheEnd(frames, false);
        EXPECT_EQ(game.windows->specialButtonState, c.stateAfter) << c.what;
        if (!c.haveNest) {
            EXPECT_FALSE(game.SpecialButtonShown()) << c.what;
        }
    }
}

TEST(BlockScreenTest, AdviceShowsOnlyForASleepOutdoors) {
    struct Case {
        const char* what;
        Pause pause;
        bool fast;
        bool insideHouse;
        bool advice;
    };
    // The first row is the only one with advice. The others each change one thing from it: being
    // at home, the fast start, or the kind of pause.
    const Case cases[] = {
        {"sleep outdoors", Pause::SLEEP, false, false, true},     {"sleep at home", Pause::SLEEP, false, true, false},
        {"restored sleep", Pause::SLEEP, true, false, false},     {"death outdoors", Pause::DIE, false, false, false},
        {"mate outdoors", Pause::TAKE_WIFE, false, false, false},
    };
    for (const Case& c : cases) {
        HudTestWorld game;
        game.player->insideHouse = c.insideHouse;
        game.hud->BlockScreen(c.pause, c.fast);
        EXPECT_EQ(game.AdviceShown(), c.advice) << c.what;
        game.RunBlockScreen();
        EXPECT_FALSE(game.AdviceShown()) << c.what;
    }
}

// A season whose time is up and a squirrel asleep at home.
void SleepAtHomeAtSeasonEnd(HudTestWorld& game) {
    House& house = game.AddHouse(5, 10, 20);
    game.player->house = &house;
    game.player->insideHouse = true;
    // Puts the clock exactly at the season's length, which is enough for the season to count as
    // over.
    game.seasons->curSeason_Cooldown_Mins = game.seasons->CurrentSeasonLength();
    // Starts as true so that the test can see the season change turn it off.
    game.windows->levelLoaded = true;
    game.KeepThroughSceneLoads();
}

TEST(BlockScreenTest, SleepAtSeasonEndLoadsTheNextSeasonInsteadOfFadingOut) {
    HudTestWorld game;
    SleepAtHomeAtSeasonEnd(game);
    game.script->SleepButton();

    const float start = game.panel->color.a;
    const std::vector<BlockFrame> frames = game.RunBlockScreen();

    const Phases p = PhasesOf(start, frames);
    EXPECT_NEAR(p.rising, 100, 2);
    EXPECT_NEAR(p.holding, 300, 2);
    // Falling frames are not counted, since the next season's load takes the place of the fade-out
    // and the cover goes in the last frame.
    ASSERT_FALSE(frames.empty());
    const BlockFrame& end = frames.back();
    EXPECT_FALSE(end.blockScreenOn);
    EXPECT_FALSE(end.panelShown);
    EXPECT_FALSE(end.sleeping);
    EXPECT_EQ(game.seasons->curSeason, Season::WINTER);
    EXPECT_TRUE(game.seasons->isSeasonChanged);
    EXPECT_FALSE(game.windows->levelLoaded);
    // Comparing the whole list also rules out a second scene load.
    EXPECT_EQ(game.FinishSceneLoad(), std::vector<std::string>{HudTestWorld::kWinterScene});
}

TEST(BlockScreenTest, ANewBlockScreenReplacesTheRunningOne) {
    HudTestWorld game;
    game.script->SleepButton();
    // The fade-in takes 1 s and the hold 3 s, so 2 s lands inside the hold.
    game.world.StepSeconds(2, HudTestWorld::kFrame);  // holding
    game.script->Damage(game.player->maxHealth + 10, false);
    ASSERT_EQ(game.hud->pauseType, Pause::DIE);
    EXPECT_FALSE(game.AdviceShown());

    // Read after the damage: the full count of rising frames below is only possible if the new
    // screen began again from near 0.
    const float start = game.panel->color.a;
    const std::vector<BlockFrame> frames = game.RunBlockScreen();

    // One whole sequence of the death: nothing of the sleep's clears the screen early.
    const Phases p = PhasesOf(start, frames);
    EXPECT_NEAR(p.rising, 100, 2);
    EXPECT_NEAR(p.holding, 300, 2);
    EXPECT_NEAR(p.falling, 100, 2);
    ExpectCoveredUntilTheEnd(frames, true);
    for (int i = 0; i < p.rising + p.holding; ++i)
        ASSERT_EQ(frames[static_cast<std::size_t>(i)].health, 0) << "respawned early, frame " << i;
    EXPECT_EQ(game.player->curHealth, game.player->maxHealth / 2);
}

}  // namespace
}  // namespace interface_test
