/*
 * Drives the HUD's bars with set player and creature values and samples their fill fractions frame
 * by frame. BarsWorld builds the images, pulses and UI_Bar parts that the HUD points to. A test
 * sets a starting fill, changes the stats, calls the HUD's update method and then steps the world
 * while the smoothing runs. Health, hunger and enemy bars use a pair of images, while experience
 * and freeze go through Tolvar::UI_Bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/core/Debug.h"
#include "game/creatures/AIScript.h"
#include "tests/interface/HudTestWorld.h"

namespace interface_test {
namespace {

// The HUD with its bars: images under the HUD object and pulsing borders.
class BarsWorld : public HudTestWorld {
public:
    BarsWorld() {
        hud->healthBar = AddImage("HealthBar");
        hud->healthBarAnim = AddImage("HealthBarAnim");
        hud->healthBorderAnim = AddPulse("HealthBorder");
        hud->hungryBar = AddImage("HungryBar");
        hud->hungryBarAnim = AddImage("HungryBarAnim");
        hud->enemyHealthBar = AddImage("EnemyBar");
        hud->enemyHealthBarAnim = AddImage("EnemyBarAnim");
        hud->sleepBar = AddImage("SleepBar");
        hud->expBarUI = Bar("Exp", true);
        hud->freezeBar = Bar("Freeze", false);
        // Set after the assignment above, which replaces the whole bar and would drop an alarm set
        // earlier.
        hud->freezeBar.alarmAnimation = AddPulse("FreezeAlarm");
        // Bar returns by value, so the host is given to the HUD's own bars once they are in place.
        for (Tolvar::UI_Bar* bar : {&hud->expBarUI, &hud->freezeBar}) bar->SetHost(*hud);
    }

    engine::Image* AddImage(const char* name) {
        auto& image = world->CreateObject(name, &hud->transform()).Attach<engine::Image>();
        image.type = engine::Image::Drawing::Partial;
        return &image;
    }
    // The one-second clip repeats, so isPlaying stays true until the HUD stops it and can be read
    // as the alarm's state.
    engine::MotionClipPlayer* AddPulse(const char* name) {
        auto& object = world->CreateObject(name, &hud->transform());
        object.Attach<engine::Image>();
        auto& player = object.Attach<engine::MotionClipPlayer>();
        engine::MotionClip clip;
        clip.name = "alarm";
        clip.length = 1;
        clip.ending = engine::ClipEnd::Repeat;
        player.clips.push_back(clip);
        return &player;
    }
    // Without an underlay animFillImage stays unset, so such a bar runs on its main image alone.
    Tolvar::UI_Bar Bar(const char* name, bool underlay) {
        Tolvar::UI_Bar bar;
        bar.MainBarObject = &world->CreateObject(name, &hud->transform());
        bar.mainFillImage = &bar.MainBarObject->Attach<engine::Image>();
        if (underlay) {
            bar.animFillImage =
                &world->CreateObject("Underlay", &bar.MainBarObject->transform()).Attach<engine::Image>();
        }
        return bar;
    }
    // Fills of a bar and its underlay, one sample per frame, until neither moves for 5 frames.
    struct Sample {
        float bar, under;
    };
    // The five still frames that end the run are cut off, so the sample count is the number of
    // frames the movement took. Bars that never move give an empty list. The loop ends after 2000
    // frames at the latest.
    std::vector<Sample> Run(engine::Image& bar, engine::Image* under, double frame = kFrame) {
        std::vector<Sample> samples;
        int still = 0;
        for (int i = 0; i < 2000 && still < 5; ++i) {
            // A missing underlay reads as a constant 0, so the bar alone decides when the run is
            // over.
            const Sample before{bar.fillFraction(), under ? under->fillFraction() : 0};
            world.Step(1, frame);
            const Sample now{bar.fillFraction(), under ? under->fillFraction() : 0};
            still = now.bar == before.bar && now.under == before.under ? still + 1 : 0;
            samples.push_back(now);
        }
        samples.resize(samples.size() - 5);
        return samples;
    }
};

TEST(HudBarsTest, AHealthGainShowsInTheUnderlayAndTheBarGrowsIntoItInFiftySteps) {
    BarsWorld game;
    game.hud->healthBar->SetFillFraction(0.5f);
    game.player->curHealth = 80;
    game.player->maxHealth = 100;
    game.hud->HealthBarUpdate();
    EXPECT_FLOAT_EQ(game.hud->healthBarAnim->fillFraction(), 0.8f) << "the underlay jumps at once";
    // The way from 0.5 to 0.8 is cut into 50 steps of 0.006. The first is made inside
    // HealthBarUpdate, before a frame has passed.
    EXPECT_NEAR(game.hud->healthBar->fillFraction(), 0.506f, 1e-4) << "the first of 50 steps";
    const auto samples = game.Run(*game.hud->healthBar, game.hud->healthBarAnim.get());
    EXPECT_NEAR(static_cast<double>(samples.size()), 50, 1) << "steps of 0.01 s";
    EXPECT_FLOAT_EQ(game.hud->healthBar->fillFraction(), 0.8f);
    // The underlay must stay on the target all the while, not only at the start and the end.
    for (const auto& s : samples) EXPECT_FLOAT_EQ(s.under, 0.8f);
}

TEST(HudBarsTest, AHealthLossDropsTheBarAndTheUnderlayShrinksDownToIt) {
    BarsWorld game;
    game.hud->healthBar->SetFillFraction(0.9f);
    game.player->curHealth = 40;
    game.hud->HealthBarUpdate();
    EXPECT_FLOAT_EQ(game.hud->healthBar->fillFraction(), 0.4f) << "the bar drops at once";
    // The underlay starts from the bar's old fill of 0.9, and one step is (0.9 - 0.4) / 50 = 0.01.
    EXPECT_NEAR(game.hud->healthBarAnim->fillFraction(), 0.89f, 1e-4) << "the first of 50 steps";
    const auto samples = game.Run(*game.hud->healthBar, game.hud->healthBarAnim.get());
    EXPECT_NEAR(static_cast<double>(samples.size()), 50, 1);
    EXPECT_FLOAT_EQ(game.hud->healthBarAnim->fillFraction(), 0.4f);
}

TEST(HudBarsTest, AnUnchangedValueEndsAtOnceWithBothImagesAtTheValue) {
    BarsWorld game;
    // The bar already holds 50 / 100, so there is nothing to smooth, but the underlay still has to
    // be pulled from 0.2 to the same value.
    game.hud->hungryBar->SetFillFraction(0.5f);
    game.hud->hungryBarAnim->SetFillFraction(0.2f);
    game.player->curHungry = 50;
    game.player->maxHungry = 100;
    game.hud->HungryBarUpdate();
    EXPECT_FLOAT_EQ(game.hud->hungryBar->fillFraction(), 0.5f);
    EXPECT_FLOAT_EQ(game.hud->hungryBarAnim->fillFraction(), 0.5f);
    EXPECT_FALSE(game.hud->hungryBarSmoother.running());
}

TEST(HudBarsTest, TheBorderPulsesAtFifteenPercentAndRestsAtSixteen) {
    BarsWorld game;
    engine::MotionClipPlayer& border = *game.hud->healthBorderAnim;
    struct Case {
        int health;
        bool pulses;
    };
    // The cases run in order on one HUD, so they also cover the changes between them: a second 15
    // keeps the pulse going, 16 stops it and 0 starts it again.
    for (const Case c : {Case{16, false}, Case{15, true}, Case{15, true}, Case{16, false}, Case{0, true}}) {
        game.player->curHealth = c.health;
        game.hud->HealthBarUpdate();
        EXPECT_EQ(border.isPlaying(), c.pulses) << c.health << "%";
    }
}

TEST(HudBarsTest, BarsHiddenWithTheHudOnlyMoveTheirAlarmsAndTheSleepBar) {
    BarsWorld game;
    game.hud->sceneObject().Activate(false);
    game.hud->healthBar->SetFillFraction(0.5f);
    game.player->curHealth = 10;
    game.player->curSleep = 30;
    game.player->maxSleep = 100;
    game.hud->HealthBarUpdate();
    game.hud->SleepBarUpdate();
    // The health ratio is now 0.1, yet the hidden bar keeps its old fill. The alarm and the sleep
    // bar are still brought up to date.
    EXPECT_FLOAT_EQ(game.hud->healthBar->fillFraction(), 0.5f);
    EXPECT_TRUE(game.hud->healthBorderAnim->isPlaying());
    EXPECT_FLOAT_EQ(game.hud->sleepBar->fillFraction(), 0.3f);
}

TEST(HudBarsTest, AStrongerNewEnemySetsItsBarAtOnceBeforeSmoothing) {
    BarsWorld game;
    auto& creature = game.world->CreateObject("Wolf").Attach<AIScript>();
    game.player->aiTarget = &creature;
    // The bar shows less than the new creature's 90 / 100, as it would after a weaker enemy, so
    // the update must jump instead of growing from 0.2.
    game.hud->enemyHealthBar->SetFillFraction(0.2f);
    creature.maxHealth = 100;
    creature.curHealth = 90;
    game.hud->EnemyBarUpdate();
    EXPECT_FLOAT_EQ(game.hud->enemyHealthBar->fillFraction(), 0.9f);
    creature.curHealth = 60;
    game.hud->EnemyBarUpdate();
    EXPECT_FLOAT_EQ(game.hud->enemyHealthBar->fillFraction(), 0.6f);
    // The loss runs from 0.9 to 0.6, so the first of 50 steps takes off 0.006.
    EXPECT_NEAR(game.hud->enemyHealthBarAnim->fillFraction(), 0.894f, 1e-4)
        << "the loss shrinks away from the value set at once";
}

TEST(HudBarsTest, GainingALevelRunsTheExperienceBarFullThenFromEmptyToTheNewRatio) {
    BarsWorld game;
    Tolvar::UI_Bar& exp = game.hud->expBarUI;
    // The new ratio of 10 / 100 lies below the shown 0.8, and that drop is what makes the bar run
    // through full.
    exp.SetValueInstant(0.8f);
    game.player->curExp = 10;
    game.player->maxExp = 100;
    game.hud->EXPBarUpdate();
    // The bar reaches full and restarts from empty within one frame: seen as one big drop.
    double t = 0, emptiedAt = -1;
    float previous = exp.fill(), highest = previous;
    // The loop first waits for the bar to empty and then for the smoothing to end, with 5 seconds
    // as the limit for both.
    for (; t < 5 && (emptiedAt < 0 || exp.smootherCor.running()); t += HudTestWorld::kFrame) {
        game.world.Step(1, HudTestWorld::kFrame);
        // Neither run moves the bar by half its length in one frame, so a fall of more than 0.5
        // can only be the restart.
        if (emptiedAt < 0 && exp.fill() < previous - 0.5f) emptiedAt = t;
        if (emptiedAt < 0) highest = std::max(highest, exp.fill());
        previous = exp.fill();
    }
    EXPECT_NEAR(highest, 1.0f, 0.01f) << "the bar ran to full first";
    EXPECT_NEAR(emptiedAt, 0.7, 0.05);
    // Filling up and growing from empty take about 0.7 s each, whatever the distance: 0.2 in the
    // first run and 0.1 in the second.
    EXPECT_NEAR(t - emptiedAt, 0.7, 0.08);
    EXPECT_FLOAT_EQ(exp.fill(), 0.1f);
}

TEST(HudBarsTest, APlainExperienceGainTakesOneAndAHalfSeconds) {
    BarsWorld game;
    Tolvar::UI_Bar& exp = game.hud->expBarUI;
    exp.SetValueInstant(0.2f);
    game.player->curExp = 50;
    game.player->maxExp = 100;
    game.hud->EXPBarUpdate();
    EXPECT_FLOAT_EQ(exp.animFillImage->fillFraction(), 0.5f) << "the underlay shows the target";
    double t = 0;
    // Time is counted in whole frames until the smoothing task ends, so the result can be a frame
    // off.
    for (; t < 5 && exp.smootherCor.running(); t += HudTestWorld::kFrame) game.world.Step(1, HudTestWorld::kFrame);
    EXPECT_NEAR(t, 1.5, 0.05);
    EXPECT_FLOAT_EQ(exp.fill(), 0.5f);
    EXPECT_FALSE(exp.animFillImage->sceneObject().activeFlag()) << "the underlay hides at the end";
}

TEST(HudBarsTest, SteppedSmoothingMakesStepsPlusOneIncrementsThenSnaps) {
    BarsWorld game;
    Tolvar::UI_Bar& bar = game.hud->freezeBar;
    bar.SetValueInstant(0);
    int ended = 0;
    std::any argument;
    // The 7 is handed back to the callback as a std::any, and the last value is the duration in
    // seconds.
    bar.SetValueSlowly(
        0.5f,
        [&](std::any arg) {
            ++ended;
            argument = arg;
        },
        7, 1.0f);
    // One second of 0.02 s physics steps: 50 steps, 51 increments of 0.5 / 50.
    std::vector<float> fills{bar.fill()};
    // Stops on the frame in which the callback fires, so the snapped value is the last fill
    // recorded.
    for (int i = 0; i < 200 && ended == 0; ++i) {
        game.world.Step(1, 0.02);
        fills.push_back(bar.fill());
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(std::any_cast<int>(argument), 7);
    int increments = 0;
    float peak = 0;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        // The first sample is compared with 0, the value set before the call, so an increment made
        // inside SetValueSlowly is counted too.
        increments += (i == 0 ? fills[i] > 0 : fills[i] > fills[i - 1]) ? 1 : 0;
        peak = std::max(peak, fills[i]);
    }
    EXPECT_EQ(increments, 51);
    // 51 increments of 0.01 reach 0.51, and the snap then brings the bar back to 0.5.
    EXPECT_NEAR(peak, 0.51f, 1e-4) << "one increment past the target before the snap";
    EXPECT_FLOAT_EQ(bar.fill(), 0.5f);
}

TEST(HudBarsTest, TheFreezeBarIsHiddenInSummerAndAlarmsBelowNineHundredInWinter) {
    BarsWorld game;
    game.SetLevel(HudTestWorld::kSummerScene);
    // A value that would raise the alarm in winter, so the level alone must be what hides the bar.
    game.player->freezeStats.curFreeze = 500;
    game.hud->FreezeBarUpdate();
    EXPECT_FALSE(game.hud->freezeBar.IsEnable());
    game.SetLevel(HudTestWorld::kWinterScene);
    struct Case {
        float freeze;
        bool alarm;
    };
    // 899 and 900 sit on both sides of the limit, which itself does not alarm. The final 100 shows
    // that the alarm starts again after it has stopped.
    for (const Case c : {Case{899, true}, Case{900, false}, Case{950, false}, Case{100, true}}) {
        game.player->freezeStats.curFreeze = c.freeze;
        game.hud->FreezeBarUpdate();
        EXPECT_TRUE(game.hud->freezeBar.IsEnable());
        EXPECT_FLOAT_EQ(game.hud->freezeBar.fill(), c.freeze / game.player->freezeStats.maxFreeze);
        EXPECT_EQ(game.hud->freezeBar.alarmAnimation->isPlaying(), c.alarm) << c.freeze;
    }
}

TEST(HudBarsTest, MissingBarPartsAreLoggedAndSkipped) {
    BarsWorld game;
    engine::LogCapture log;
    // Has no object, no images and no host, so each call must log its own message and return
    // without touching a part.
    Tolvar::UI_Bar empty;
    EXPECT_FALSE(empty.IsEnable());
    empty.SetValueSlowly(1, nullptr, {}, 1);
    empty.SetValueSlowlyBackground(1, nullptr, {}, 1);
    empty.UpdateAlarmAnimation(0, 0);
    EXPECT_TRUE(log.Contains("UI_Bar error: nullPointerException (MainBarObject)"));
    EXPECT_TRUE(log.Contains("UI_Bar error: nullPointerException (SetValueSlowly)"));
    EXPECT_TRUE(log.Contains("UI_Bar error: nullPointerException (SetValueSlowlyBackground)"));
    EXPECT_TRUE(log.Contains("UI_Bar error: nullPointerException (UpdateAlarmAnimation)"));
}

}  // namespace
}  // namespace interface_test
