/*
 * Covers the HUD's messages and buttons, the touch stick and the mate icon. ControlsWorld adds the
 * warning and level-up panels to the HUD, and StickWorld adds a stick wired to a PlayerMove, whose
 * joystickDir the tests read back. The timed messages are checked by stepping the world in 0.01 s
 * frames. The mate icon needs no world: its decision is a function of a View value, and its
 * placement is a static calculation.
 */
#include <gtest/gtest.h>

#include "game/interface/LanguageScript.h"

#include "game/interface/InterfaceText.h"

#include "engine/animation/MotionClipPlayer.h"
#include "engine/ui/PointerInfo.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/interface/JoystickScript.h"
#include "game/interface/NearWifeIcon.h"
#include "game/player/PlayerMove.h"
#include "tests/interface/HudTestWorld.h"
#include "tests/support/ScopedListener.h"

namespace interface_test {
namespace {

using engine::Vector2;

class ControlsWorld : public HudTestWorld {
public:
    ControlsWorld() {
        auto& panel = world->CreateObject("AggroPanel", &hud->transform());
        // The panel starts hidden, so a visible warning can only come from the HUD showing it.
        panel.Activate(false);
        hud->aggroText = &world->CreateObject("AggroText", &panel.transform()).Attach<engine::Text>();
        hud->levelUpPanel = &world->CreateObject("LevelUpPanel", &hud->transform());
        hud->levelUpPanel->Activate(false);
        world->CreateObject("Message", &hud->levelUpPanel->transform()).Attach<engine::Text>();
        auto& animation = hud->levelUpPanel->Attach<engine::MotionClipPlayer>();
        engine::MotionClip clip;
        clip.name = "levelup";
        // The length decides how long the level-up panel stays, as it is hidden when this clip
        // ends.
        clip.length = 2;
        animation.clips.push_back(clip);
        hud->levelUpAnim = &animation;
    }
    float AggroAlpha() const { return hud->aggroText->color.a; }
    // Reads the parent's flag, since the HUD switches the panel and not the text itself.
    bool AggroShown() const { return hud->aggroText->transform().parent()->sceneObject().activeFlag(); }
};

TEST(HudControlsTest, TheAttackWarningFadesInHoldsAndFadesOut) {
    ControlsWorld game;
    game.hud->Aggro();
    EXPECT_TRUE(game.AggroShown());
    EXPECT_FLOAT_EQ(game.hud->aggroText->color.r, 1);
    EXPECT_FLOAT_EQ(game.hud->aggroText->color.g, 0);
    double fullAt = -1, goneAt = -1;
    // Notes the first frame at full alpha and the first with the panel hidden, and gives up after
    // 8 seconds.
    for (double t = 0; t < 8 && goneAt < 0; t += HudTestWorld::kFrame) {
        game.world.Step(1, HudTestWorld::kFrame);
        if (fullAt < 0 && game.AggroAlpha() >= 1) fullAt = t;
        if (!game.AggroShown()) goneAt = t;
    }
    EXPECT_NEAR(fullAt, 1.0, 0.1) << "20 steps of 0.05 s";
    EXPECT_NEAR(goneAt, 5.0, 0.15) << "1 s in, 3 s held, 1 s out";
    EXPECT_FLOAT_EQ(game.AggroAlpha(), 0);
}

TEST(HudControlsTest, ASecondWarningDuringTheHoldRestartsFromTransparent) {
    ControlsWorld game;
    game.hud->Aggro();
    game.world.Step(200, HudTestWorld::kFrame);  // 2 s: fully shown, holding
    ASSERT_FLOAT_EQ(game.AggroAlpha(), 1);
    game.hud->Aggro();
    // Checked before a frame passes: the restart has to reset the alpha inside the call, or the
    // old full text would show for a moment longer.
    EXPECT_LT(game.AggroAlpha(), 0.1f) << "restarted from alpha 0";
    game.world.Step(1, HudTestWorld::kFrame);
    EXPECT_LT(game.AggroAlpha(), 0.1f);
    // The first warning's task no longer runs: it would be fading out 2 s after the restart;
    // the new one still holds 3.5 s after it.
    game.world.Step(350, HudTestWorld::kFrame);
    EXPECT_FLOAT_EQ(game.AggroAlpha(), 1);
}

TEST(HudControlsTest, LevelUpShowsTheMessageOnlyWhileTheHudShows) {
    ControlsWorld game;
    game.player->level = 4;
    game.hud->LevelUp();
    EXPECT_TRUE(game.hud->levelUpPanel->activeFlag());
    // The expected text comes from the same language function, so the test holds in whichever
    // language the world uses.
    EXPECT_EQ(game.hud->levelUpPanel->FindInChildren<engine::Text>(true)->text,
              LanguageScript::LevelUpText(game.world.world(), 4));
    EXPECT_TRUE(game.hud->levelUpAnim->isPlaying());
    // 250 frames are 2.5 s, past the end of the 2 s clip.
    game.world.Step(250, HudTestWorld::kFrame);
    EXPECT_FALSE(game.hud->levelUpPanel->activeFlag()) << "hidden when its animation ends";

    game.hud->sceneObject().Activate(false);
    game.hud->LevelUp();
    EXPECT_FALSE(game.hud->levelUpPanel->activeFlag());
}

TEST(HudControlsTest, EachBlockScreenCaptionIsItsPausesText) {
    struct Case {
        Pause pause;
        int caption;  // the dynamic text
    };
    for (const Case c :
         {Case{Pause::SLEEP, 2}, Case{Pause::TAKE_WIFE, 3}, Case{Pause::TAKE_CHILD, 4}, Case{Pause::DIE, 5}}) {
        // Each case gets a new world, so a caption left by the previous pause cannot pass for this
        // one.
        ControlsWorld game;
        game.hud->BlockScreen(c.pause, false);
        EXPECT_EQ(game.hud->blockScreenText->text,
                  InterfaceText::Get(game.world.world(), InterfaceText::Table::dynamicTexts, c.caption));
        EXPECT_TRUE(game.CaptionShown());
    }
}

TEST(HudControlsTest, FeedingTheChildThroughTheSpecialButtonBroadcastsAndClearsTheButton) {
    ControlsWorld game;
    int heard = 0;
    test::ScopedListener listening(GameEvent::CHILD_EAT_BUTTON, [&] { ++heard; });
    auto& button = game.world->CreateObject("SpecialButton", &game.hud->transform());
    game.windows->specialButton = &button;
    // The state tells the HUD what the one special button does at the moment. Here a press has to
    // broadcast CHILD_EAT_BUTTON.
    game.windows->specialButtonState = WindowManager::SpecialButtonState::CHILD_EAT;
    game.hud->SpecialButton();
    // A count, not a flag, so a second broadcast for one press would fail.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(button.activeFlag());
    EXPECT_EQ(game.windows->specialButtonState, WindowManager::SpecialButtonState::DISABLE);
}

TEST(HudControlsTest, TheChildGrownScreenHoldsTheSquirrelUntilItsButton) {
    ControlsWorld game;
    auto& screen = game.world->CreateObject("ChildGrown", &game.hud->transform());
    screen.Activate(false);
    game.hud->childGrowScreenBlock = &screen;
    game.hud->ChildRelease();
    EXPECT_TRUE(screen.activeFlag());
    // The screen holds the squirrel by setting it asleep, so ChildReleaseEnd must wake it as well
    // as hide the screen.
    EXPECT_TRUE(game.player->sleeping);
    game.hud->ChildReleaseEnd();
    EXPECT_FALSE(screen.activeFlag());
    EXPECT_FALSE(game.player->sleeping);
}

TEST(HudControlsTest, TheDeveloperSleepButtonClampsToTheRange) {
    ControlsWorld game;
    game.player->maxSleep = 100;
    game.player->curSleep = 90;
    // 90 + 30 is cut to the maximum of 100, and 100 - 300 is then cut to 0.
    game.hud->SleepProgressButton(30);
    EXPECT_EQ(game.player->curSleep, 100);
    game.hud->SleepProgressButton(-300);
    EXPECT_EQ(game.player->curSleep, 0);
}

// --- The touch stick ---

class StickWorld : public HudTestWorld {
public:
    StickWorld() {
        auto& stickObject = world->CreateObject("Stick", &hud->transform());
        auto& rect = stickObject.Attach<engine::UiRect>();
        rect.SetSizeOffset({200, 200});  // R = H = 100 with the pivot centred
        auto& knob = world->CreateObject("Knob", &stickObject.transform());
        stick = &stickObject.Attach<JoystickScript>();
        stick->PointerTransform = &knob.Attach<engine::UiRect>();
        move = &world->CreateObject("Move").Attach<PlayerMove>();
        move->sceneObject().Activate(false);
        player->playerMove = move;
        world.Step(1, kFrame);
    }
    // A pointer at offset `d` from the stick's centre.
    engine::PointerInfo At(Vector2 d) const {
        engine::PointerInfo info;
        const engine::Vector3 centre = stick->transform().position();
        // The offset is added to the stick's own position, so the tests can think in distances
        // from its centre wherever the stick lies.
        info.position = Vector2(centre.x, centre.y) + d;
        return info;
    }
    // The knob is a child of the stick, so its local position is its offset from the centre.
    Vector2 Knob() const { return Vector2(stick->PointerTransform->transform().localPosition()); }

    JoystickScript* stick = nullptr;
    PlayerMove* move = nullptr;
};

TEST(JoystickTest, OutputsAtTheEdgeInTheDeadBandWithTheVerticalGainAndOnRelease) {
    StickWorld game;
    JoystickScript& stick = *game.stick;
    // Outside the circle: the knob sits on the edge in the touch's direction.
    stick.PointerDown(game.At({300, 0}));
    EXPECT_NEAR(game.Knob().x, 100, 1e-3);
    EXPECT_NEAR(game.move->joystickDir.x, 1, 1e-5);
    EXPECT_NEAR(game.move->joystickDir.y, 0, 1e-5);
    // The touch is 500 from the centre, so it is scaled by 100 / 500 to the edge point (-60, -80).
    stick.PointerDown(game.At({-300, -400}));
    EXPECT_NEAR(game.Knob().x, -60, 1e-3);
    EXPECT_NEAR(game.Knob().y, -80, 1e-3);
    EXPECT_NEAR(game.move->joystickDir.x, -0.6f, 1e-5);
    EXPECT_NEAR(game.move->joystickDir.y, -0.92f, 1e-5) << "-80 x 1.15 / 100";

    // The vertical gain reaches the clamp at 1 / 1.15 of the radius.
    stick.PointerDown(game.At({0, 100 / 1.15f + 1}));
    // 87.96 x 1.15 / 100 is about 1.01, which is cut to 1.
    EXPECT_NEAR(game.move->joystickDir.y, 1, 1e-5);
    stick.PointerDown(game.At({0, 50}));
    EXPECT_NEAR(game.move->joystickDir.y, 0.575f, 1e-5);

    // Drags of at most 0.2 on both axes move the knob but keep the output.
    stick.OnDrag(game.At({10, 10}));
    const Vector2 settled = game.move->joystickDir;
    // The moves are 0.2 across and 0.15 down, both inside the dead band.
    stick.OnDrag(game.At({10.2f, 9.85f}));
    EXPECT_NEAR(game.Knob().x, 10.2f, 1e-3);
    EXPECT_EQ(game.move->joystickDir, settled);
    // 10.5 is more than 0.2 away from both 10 and 10.2, so the output is written again: 10.5 /
    // 100, with no gain on the horizontal axis.
    stick.OnDrag(game.At({10.5f, 10}));
    EXPECT_NEAR(game.move->joystickDir.x, 0.105f, 1e-5);

    // Release writes zero and ignores later drags until the next press.
    stick.PointerUp(game.At({10, 10}));
    EXPECT_EQ(game.move->joystickDir, Vector2(0, 0));
    EXPECT_EQ(game.Knob(), Vector2(0, 0));
    // Inside the circle and far outside the dead band, so only the release can be what keeps the
    // output at zero.
    stick.OnDrag(game.At({50, 50}));
    EXPECT_EQ(game.move->joystickDir, Vector2(0, 0));
}

// --- The mate icon ---

TEST(NearWifeIconTest, ShowsOnlyForAFarMateAheadOfALonelyGrownSquirrel) {
    NearWifeIcon icon;
    // A view in which the icon shows. Each case below changes a copy of it, so a hidden icon is
    // due to that change alone.
    NearWifeIcon::View base;
    base.level = 3;
    base.levelRequired = 2;
    base.squirrel = {0, 0, 0};
    base.squirrelForward = {0, 0, 1};
    base.mate = {0, 0, 30};
    base.distance = 30;
    struct Case {
        const char* what;
        void (*change)(NearWifeIcon::View&);
        bool shown;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer that Case holds.
    const Case cases[] = {
        {"far ahead", [](NearWifeIcon::View&) {}, true},
        {"has a mate", [](NearWifeIcon::View& v) { v.haveWife = true; }, false},
        {"inside a hollow", [](NearWifeIcon::View& v) { v.insideHouse = true; }, false},
        {"below the level", [](NearWifeIcon::View& v) { v.level = 1; }, false},
        {"at the level", [](NearWifeIcon::View& v) { v.level = 2; }, true},
        {"within 10",
         [](NearWifeIcon::View& v) {
             // The distance and the mate's position are separate fields, so they are changed
             // together to keep the view consistent. Exactly 10 still counts as near.
             v.distance = 10;
             v.mate = {0, 0, 10};
         },
         false},
        {"just beyond 10",
         [](NearWifeIcon::View& v) {
             v.distance = 10.5f;
             v.mate = {0, 0, 10.5f};
         },
         true},
        {"behind",
         [](NearWifeIcon::View& v) {
             v.mate = {0, 0, -30};
         },
         false},
        {"beside",
         [](NearWifeIcon::View& v) {
             // At a right angle the forward part of the direction is 0, which does not count as
             // ahead.
             v.mate = {30, 0, 0};
         },
         false},
        {"ahead to the side",
         [](NearWifeIcon::View& v) {
             // A forward part of 1 against 30 sideways is enough, so ahead means the whole
             // half-space in front and not a narrow cone.
             v.mate = {30, 0, 1};
         },
         true},
        {"no forward",
         [](NearWifeIcon::View& v) {
             // Without a forward direction nothing can be behind, so the icon shows even for a
             // mate at -30.
             v.squirrelForward = {0, 0, 0};
             v.mate = {0, 0, -30};
         },
         true},
    };
    for (const Case& c : cases) {
        NearWifeIcon::View view = base;
        c.change(view);
        EXPECT_EQ(icon.ShowsFor(view), c.shown) << c.what;
    }
}

// Each axis is clamped to the screen on its own: (2000, 900) goes to the corner (1280, 720), while
// (-40, 300) keeps its height.
TEST(NearWifeIconTest, AnOffScreenMateIsPinnedToTheScreensEdge) {
    EXPECT_EQ(NearWifeIcon::PinToScreen({500, 300, 5}, 1280, 720), Vector2(500, 300));
    EXPECT_EQ(NearWifeIcon::PinToScreen({-40, 300, 5}, 1280, 720), Vector2(0, 300));
    EXPECT_EQ(NearWifeIcon::PinToScreen({2000, 900, 5}, 1280, 720), Vector2(1280, 720));
    EXPECT_EQ(NearWifeIcon::PinToScreen({600, -10, 5}, 1280, 720), Vector2(600, 0));
}

}  // namespace
}  // namespace interface_test
