/*
 * Checks the tap-to-unlock developer switch and the parts that follow the debug mode. The fixture
 * puts a debug manager, a cheat manager and a switcher into one world; taps go in through the
 * switcher, the resulting mode is read from the debug manager, and the world's DebugNews raises an
 * event that the fixture counts. The frame rate test uses only the world and steps it through
 * frames of shrinking length.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DG_FPS.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevModeSwitcher.h"
#include "game/devtools/MenuCheatsPanel.h"
#include "game/devtools/DebugNews.h"
#include "tests/support/TestWorld.h"

namespace {

using Mode = DebugManager::Mode;

struct Devtools : ::testing::Test {
    void SetUp() override {
        debug = &w->CreateObject("DebugManager").Attach<DebugManager>();
        cheats = &w->CreateObject("CheatManager").Attach<CheatManager>();
        switcher = &w->CreateObject("LevelPanel").Attach<DevModeSwitcher>();
        DebugNews::Of(w.world()).DebugModeChanged.Add(Callback<void()>([this] { ++changes; }));
    }

    // Taps at the given unscaled times (seconds from now).
    void TapAt(std::initializer_list<double> times) {
        // Times count from the call, so each step is the difference to the tap before: {0.1, 0.3}
        // steps 0.1 s, then 0.2 s. The list has to ascend.
        double at = 0;
        for (double t : times) {
            w.StepSeconds(t - at);
            at = t;
            switcher->OnClick();
        }
    }

    test::TestWorld w;
    DebugManager* debug = nullptr;
    CheatManager* cheats = nullptr;
    DevModeSwitcher* switcher = nullptr;
    int changes = 0;
};

TEST_F(Devtools, FourQuickTapsAndALateFifthDoNotUnlock) {
    // The fifth tap comes 1.4 s after the first, so the five do not fit into one second.
    TapAt({0.1, 0.2, 0.3, 0.4, 1.5});
    EXPECT_FALSE(DebugNews::Of(w.world()).devModeAvailable);
    EXPECT_EQ(debug->CurDebugMode(), Mode::Release);
}

TEST_F(Devtools, FiveTapsWithinASecondUnlockAndLaterTapsCycleTheMode) {
    TapAt({0.1, 0.3, 0.5, 0.7, 0.9});
    EXPECT_TRUE(DebugNews::Of(w.world()).devModeAvailable);
    EXPECT_EQ(debug->CurDebugMode(), Mode::Release);  // the unlocking tap changes nothing
    EXPECT_EQ(changes, 0);
    // The mode is Release at the start, so each entry differs from the one before it and the four
    // clicks raise four events.
    const Mode cycle[] = {Mode::Development, Mode::PublicTest, Mode::Release, Mode::Development};
    for (Mode expected : cycle) {
        switcher->OnClick();
        EXPECT_EQ(debug->CurDebugMode(), expected);
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(Devtools, ChangingToTheCurrentModeRaisesNothing) {
    debug->ChangeDebugState(Mode::Release);
    EXPECT_EQ(changes, 0);
    debug->ChangeDebugState(Mode::PublicTest);
    debug->ChangeDebugState(Mode::PublicTest);
    EXPECT_EQ(changes, 1);
}

TEST_F(Devtools, CheatPanelsFollowTheModeOnlyWhereTheBuildAllowsCheats) {
    auto& panelObject = w->CreateObject("CheatsPanel");
    auto& panel = panelObject.Attach<MenuCheatsPanel>();
    panel.OnInitializeUI();
    EXPECT_FALSE(panelObject.activeFlag());  // release mode
    debug->ChangeDebugState(Mode::Development);
    // Compared with the constant, not with true, so the test holds in builds with and without
    // cheats.
    EXPECT_EQ(panelObject.activeFlag(), CheatManager::kBuildAllowsCheats);
    cheats->allowCheatsInBuild = false;
    // The mode is Development here, so each of the three is a real change.
    for (Mode m : {Mode::PublicTest, Mode::Release, Mode::Development}) {
        debug->ChangeDebugState(m);
        EXPECT_FALSE(panelObject.activeFlag()) << static_cast<int>(m);
    }
}

TEST_F(Devtools, TheFrameRateLabelChangesAtMostOnceASecond) {
    auto& meterObject = w->CreateObject("Fps");
    auto& label = meterObject.Attach<engine::Text>();
    meterObject.Activate(false);
    meterObject.Attach<DG_FPS>();
    meterObject.Activate(true);
    int rewrites = 0;
    std::string last = label.text;
    double seconds = 0;
    for (int frame = 0; seconds < 5; ++frame) {
        // Frame 0 lasts 1/30 s and frame 100 lasts 1/50 s. A steady rate could give the same text
        // twice and hide a refresh from the count.
        const double length = 1.0 / (30 + frame / 5.0);  // a frame rate that keeps rising
        w.Step(1, length);
        seconds += length;
        if (label.text != last) {
            ++rewrites;
            last = label.text;
        }
    }
    EXPECT_GE(rewrites, 4);
    EXPECT_LE(rewrites, 6);  // the first frame, then once a second
    EXPECT_FALSE(label.text.empty());
}

}  // namespace
