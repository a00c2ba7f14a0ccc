/*
 * Exercises animator parameters, the animator's state machine, curve evaluation and the clip
 * player. The two fixtures build their objects in SetUp and keep raw pointers to components that
 * the test world owns. A test writes a parameter or starts a clip, then steps the world, and the
 * frames turn that into a change of state or into new alpha and scale values. The curve tests need
 * no world, and they pin down the interpolation that the clip tests rely on for their expected
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AnimatorParameter;
using engine::AnimatorParameterType;

// Each row gives a name, a type and then the float, int and bool defaults, of which only the one
// matching the type matters; a trigger uses none. The returned reference points into the world, so
// w has to outlive it.
engine::Animator& MakeAnimator(test::TestWorld& w) {
    auto& animator = w->CreateObject("Squirrel").Attach<engine::Animator>();
    animator.parameters = {
        {"idle", AnimatorParameterType::Bool, 0, 0, true},
        {"speed", AnimatorParameterType::Float, 0.5f, 0, false},
        {"stage", AnimatorParameterType::Int, 0, 2, false},
        {"Attack", AnimatorParameterType::Trigger, 0, 0, false},
    };
    return animator;
}

TEST(Animator, ParametersStartAtTheirDefaultsAndKeepWrites) {
    test::TestWorld w;
    engine::Animator& a = MakeAnimator(w);
    EXPECT_TRUE(a.GetFlag("idle"));
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 0.5f);
    EXPECT_EQ(a.GetInteger("stage"), 2);

    a.SetFlag("idle", false);
    a.SetNumber("speed", 2.25f);
    a.SetInteger("stage", 3);
    EXPECT_FALSE(a.GetFlag("idle"));
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 2.25f);
    EXPECT_EQ(a.GetInteger("stage"), 3);
}

TEST(Animator, TriggerStaysSetUntilConsumedOrReset) {
    test::TestWorld w;
    engine::Animator& a = MakeAnimator(w);
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
    a.FireTrigger("Attack");
    a.FireTrigger("Attack");
    EXPECT_TRUE(a.IsTriggerSet("Attack"));
    // Fires are counted, yet a single consume clears them all, so the second consume below finds
    // nothing.
    EXPECT_EQ(a.TriggerCount("Attack"), 2);
    EXPECT_TRUE(a.ConsumeTrigger("Attack"));
    EXPECT_FALSE(a.ConsumeTrigger("Attack"));
    a.FireTrigger("Attack");
    a.ClearTrigger("Attack");
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
}

TEST(Animator, UnknownOrMistypedNameIsIgnoredWithOneLogLinePerName) {
    test::TestWorld w;
    engine::Animator& a = MakeAnimator(w);
    // The capture must be in place before the first wrong call, because a name is logged only
    // once.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        a.SetFlag("flying", true);
        a.FireTrigger("flying");
        EXPECT_FALSE(a.GetFlag("flying"));
    }
    a.SetFlag("speed", true);  // a float, not a bool
    a.SetFlag("speed", true);

    // Nine calls name 'flying' and two misuse 'speed', which leaves one line for each name.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.Count("Animator on 'Squirrel': parameter 'flying' does not exist"), 1u);
    EXPECT_EQ(log.Count("Animator on 'Squirrel': parameter 'speed' is not a bool"), 1u);
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 0.5f);
    EXPECT_FALSE(a.HasParameter("flying"));
}

// A creature's machine: idle, walk and run by bools, a bite and a death by triggers.
class AnimatorStateMachineTest : public ::testing::Test {
protected:
    using Mode = engine::AnimatorCondition::Mode;

    void SetUp() override {
        engine::SceneObject& o = w->CreateObject("Wolf");
        // Inactive while the animator is being filled, so that activating it starts the machine
        // with its states, transitions and default state already in place. The first test finds
        // Idle before any step has run.
        o.Activate(false);
        a = &o.Attach<engine::Animator>();
        a->parameters = {
            {"move", AnimatorParameterType::Bool},      {"speed", AnimatorParameterType::Float},
            {"Bite", AnimatorParameterType::Trigger},   {"Die", AnimatorParameterType::Trigger},
            {"Unused", AnimatorParameterType::Trigger},
        };
        // The third value is the state's length in seconds: Bite, at 0.5, is half over after a
        // quarter of a second. The last value is false for Death alone, the state that a fired
        // Bite must not leave.
        a->states = {{"Idle", "idle", 1, true, true},
                     {"Walk", "walk", 1, true, true},
                     {"Run", "run", 0.5f, true, true},
                     {"Bite", "bite", 0.5f, false, true},
                     {"Death", "death", 1, false, false}};
        // A row names the state it leaves, the state it enters and its conditions. "Any" leaves
        // from whichever state is current. Bite to Idle has no condition and goes by exit time
        // instead, where 1 stands for the full length of the clip.
        a->transitions = {
            {"Any", "Death", {{"Die", Mode::If, 0}}, false, 1},
            {"Any", "Bite", {{"Bite", Mode::If, 0}}, false, 1},
            {"Bite", "Idle", {}, true, 1},
            {"Idle", "Walk", {{"move", Mode::If, 0}}, false, 1},
            {"Walk", "Run", {{"move", Mode::If, 0}, {"speed", Mode::Greater, 1.5f}}, false, 1},
            {"Run", "Walk", {{"speed", Mode::Less, 1.5f}}, false, 1},
            {"Walk", "Idle", {{"move", Mode::IfNot, 0}}, false, 1},
            {"Run", "Idle", {{"move", Mode::IfNot, 0}}, false, 1},
        };
        a->defaultState = "Idle";
        o.Activate(true);
    }

    // The dash stands for having no current state, so a comparison fails with a readable value
    // instead of reading through null.
    std::string State() const { return a->currentState() ? a->currentState()->name : "-"; }

    test::TestWorld w;
    engine::Animator* a = nullptr;
};

TEST_F(AnimatorStateMachineTest, FlagsAndNumbersMoveBetweenStates) {
    EXPECT_EQ(State(), "Idle");
    w.Step();
    EXPECT_EQ(State(), "Idle");
    a->SetFlag("move", true);
    w.Step();
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(a->currentState()->clip, "walk");
    // The rows between Walk and Run turn on 1.5, so 2 and then 1 lie clearly on either side of it.
    a->SetNumber("speed", 2);
    w.Step();
    EXPECT_EQ(State(), "Run");
    a->SetNumber("speed", 1);
    w.Step();
    EXPECT_EQ(State(), "Walk");
    a->SetFlag("move", false);
    w.Step();
    EXPECT_EQ(State(), "Idle");
    // Idle to Walk, Walk to Run, Run to Walk and Walk to Idle make four; entering the default
    // state does not count.
    EXPECT_EQ(a->transitionCount(), 4);
}

TEST_F(AnimatorStateMachineTest, TriggerIsConsumedByTheTransitionItTakes) {
    a->FireTrigger("Bite");
    a->FireTrigger("Unused");
    w.Step();
    EXPECT_EQ(State(), "Bite");
    EXPECT_FALSE(a->IsTriggerSet("Bite"));
    EXPECT_TRUE(a->IsTriggerSet("Unused")) << "no transition takes it";
    w.StepSeconds(0.25);
    EXPECT_EQ(State(), "Bite") << "plays its length";
    // The tolerance leaves room for the frame that entered the state: 1/60 s of a 0.5 s clip is
    // about 0.033.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.05f);
    // Together with the 0.25 s before, this makes 0.55 s, just past the bite's length.
    w.StepSeconds(0.3);
    EXPECT_EQ(State(), "Idle") << "the exit time returns it";
}

TEST_F(AnimatorStateMachineTest, DeathHoldsUntilTheAnimatorStartsAgain) {
    // With move set, the way from Idle to Walk is open in the same step, and Death still has to be
    // where the machine ends up.
    a->SetFlag("move", true);
    a->FireTrigger("Die");
    w.Step();
    EXPECT_EQ(State(), "Death");
    a->FireTrigger("Bite");
    w.StepSeconds(3);
    EXPECT_EQ(State(), "Death") << "not interruptible";
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1) << "the last pose holds";
    // Nothing took the trigger while Death held, so it is still waiting.
    EXPECT_TRUE(a->IsTriggerSet("Bite"));

    a->SetEnabled(false);
    a->ClearTrigger("Bite");
    // The restart belongs to enabling itself: the state is read right after, with no step between.
    a->SetEnabled(true);
    EXPECT_EQ(State(), "Idle") << "enabled again it starts in the default state";
}

TEST_F(AnimatorStateMachineTest, StandsStillWhileDisabledAndFollowsItsSpeed) {
    a->speed = 2;
    a->FireTrigger("Bite");
    w.Step();
    w.StepSeconds(0.2);
    // 0.2 s at double speed plays 0.4 s of the 0.5 s bite, which is 0.8 of it. The entering frame
    // adds up to 0.07, hence the wider tolerance.
    EXPECT_NEAR(a->normalizedTime(), 0.8f, 0.1f);
    a->SetEnabled(false);
    w.StepSeconds(1);
    a->SetEnabled(true);
    EXPECT_EQ(State(), "Idle");
    a->FireTrigger("Bite");
    w.Step();
    a->SetEnabled(false);
    // Read after disabling, so any later change could only come from a disabled animator still
    // running.
    const float held = a->stateTime();
    w.StepSeconds(1);
    EXPECT_FLOAT_EQ(a->stateTime(), held);
}

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsBeyondTheEnds) {
    engine::AnimationCurve curve;
    curve.keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.5f, 0.0f}};
    struct Case {
        float time, value;
    };
    // At 0.25 the time is halfway from 1 up to 2, giving 1.5; at 1.0 it is halfway from 2 down to
    // 0, giving 1. The times -1 and 9 lie outside the keys and take the end values 1 and 0.
    for (Case c :
         {Case{-1, 1}, Case{0, 1}, Case{0.25f, 1.5f}, Case{0.5f, 2}, Case{1.0f, 1}, Case{1.5f, 0}, Case{9, 0}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
    }
}

// A segment carried from one evaluation to the next gives what a fresh search gives, for
// times moving forward, back, across duplicate keys and beyond the ends.
TEST(AnimationCurve, AKeptSegmentGivesTheValueOfAFreshSearch) {
    engine::AnimationCurve curve;
    curve.keys = {{0.0f, 1.0f}, {0.5f, 2.0f}, {0.5f, 4.0f}, {1.0f, 3.0f}, {1.5f, 0.0f}, {3.0f, 6.0f}};
    // Lives outside the loop on purpose, while fresh starts from 0 for each time.
    std::size_t segment = 0;
    // The times first rise, landing on the doubled key at 0.5, then drop from 2.9 to 0.3,
    // overshoot the last key with 4.0 and fall below the first with -1.0. A kept segment therefore
    // has to be corrected in both directions.
    for (float time : {0.1f, 0.2f, 0.5f, 0.6f, 1.2f, 2.9f, 0.3f, 1.0f, 1.49f, 4.0f, 2.0f, -1.0f, 0.25f, 0.75f}) {
        const float kept = curve.Evaluate(time, segment);
        std::size_t fresh = 0;
        EXPECT_FLOAT_EQ(kept, curve.Evaluate(time, fresh)) << "at " << time;
        EXPECT_FLOAT_EQ(kept, curve.Evaluate(time)) << "at " << time;
    }
    // Halfway between the later key at 0.5, worth 4, and the key at 1.0, worth 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f, segment), 3.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, segment), 4.0f) << "the later of two keys at one time";
}

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clip below names its component by the text "UiGroup", so the UI types are registered
        // first.
        engine::RegisterUiComponents(engine::ComponentRegistry::Global());
        engine::SceneObject& panel = w->CreateObject("Panel");
        engine::SceneObject& icon = w->CreateObject("Icon", &panel.transform());
        group = &panel.Attach<engine::UiGroup>();
        // The local reference hides the member of the same name, hence this->.
        this->icon = &icon;
        player = &panel.Attach<engine::MotionClipPlayer>();

        engine::MotionClip pulse;
        pulse.name = "pulse";
        // Paths start at the player's own object, so the empty one means the panel and "Icon" its
        // child. Alpha climbs from 0 to 1 over one second, which lets the tests read it directly
        // as the time within the clip.
        pulse.curves.push_back({"", "UiGroup", "alpha", {{{{0, 0}, {1, 1}}}}});
        // No component type is named here, and the curve drives the icon's transform. Its scale
        // peaks at 2 in the middle and is back at 1 at the end.
        pulse.curves.push_back({"Icon", "", "scale.x", {{{{0, 1}, {0.5f, 2}, {1, 1}}}}});
        player->clips.push_back(pulse);
    }

    test::TestWorld w;
    engine::UiGroup* group = nullptr;
    engine::SceneObject* icon = nullptr;
    engine::MotionClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, SampleShowsThePoseWithoutPlaying) {
    EXPECT_FLOAT_EQ(player->Length("pulse"), 1.0f);
    ASSERT_TRUE(player->Sample("pulse", 0.5f));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(icon->transform().scale().x, 2.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->Sample("missing", 0));
}

TEST_F(ClipPlayerTest, OnceClipAdvancesWithTheFrameAndStopsAtItsEnd) {
    ASSERT_TRUE(player->Play("pulse"));
    EXPECT_TRUE(player->IsPlaying("pulse"));
    w.Step(30);  // half a second
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_TRUE(player->isPlaying());
    // 61 frames in all, one more than the clip's 60, so that rounding in the summed frame times
    // cannot leave it just short of its end.
    w.Step(31);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // the last pose stays
}

TEST_F(ClipPlayerTest, UnscaledPlayerRunsWhileGameTimeStands) {
    w->time().SetTimeScale(0);
    player->Play("pulse");
    w.Step(30);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Switched while the clip is playing. The first 30 frames added nothing at time scale 0, so
    // the next 30 alone bring it to half a second.
    player->useUnscaledTime = true;
    w.Step(30);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
}

// The player keeps the objects and components its curves drive between frames; it drives
// whatever the paths and types lead to after objects are renamed, replaced or destroyed.
TEST_F(ClipPlayerTest, APlayingClipFollowsWhatItsPathsLeadTo) {
    player->clips[0].ending = engine::ClipEnd::Repeat;
    engine::SceneObject& panel = player->sceneObject();
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // Set only while the old icon is still alive and must be left alone. The cases that destroy
    // something clear it, so that no dead object is read.
    engine::SceneObject* previous = nullptr;
    engine::SceneObject& spare = w->CreateObject("Spare", &panel.transform());
    const Case cases[] = {
        {"the icon is renamed and another takes its name",
         [&] {
             previous = icon;
             // The old icon gives up its name first, so the panel never has two children called
             // "Icon".
             icon->SetName("OldIcon");
             icon = &spare;
             icon->SetName("Icon");
         }},
        {"the icon is destroyed and another made",
         [&] {
             previous = nullptr;
             w->DestroyImmediate(*icon);
             icon = &w->CreateObject("Icon", &panel.transform());
         }},
        {"the group is replaced",
         [&] {
             previous = nullptr;
             w->Destroy(*group);
             // Gives Destroy a frame to take effect before a new group is attached to the same
             // panel.
             w.Step();
             group = &panel.Attach<engine::UiGroup>();
         }},
    };
    ASSERT_TRUE(player->Play("pulse"));
    w.Step(10);
    for (const Case& c : cases) {
        c.apply();
        const float heldScale = previous ? previous->transform().scale().x : 0;
        // Neither curve ever yields -1, so the checks below pass only if the player has written to
        // the new targets within three frames.
        group->alpha = -1;
        icon->transform().SetScale(engine::Vector3(-1));
        w.Step(3);
        // The clip repeats every second, so the fraction of the playback time is the place within
        // the current round, and also the alpha expected there.
        const float t = player->playbackTime() - std::floor(player->playbackTime());
        EXPECT_NEAR(group->alpha, t, 1e-3f) << c.change;
        EXPECT_NEAR(icon->transform().scale().x, player->clips[0].curves[1].curve.Evaluate(t), 1e-3f) << c.change;
        if (previous) {
            EXPECT_FLOAT_EQ(previous->transform().scale().x, heldScale) << c.change << ": no longer driven";
        }
    }
}

TEST_F(ClipPlayerTest, StopKeepsThePoseAndPlayingAgainRestarts) {
    player->Play("pulse");
    w.Step(15);
    player->Stop();
    float held = group->alpha;
    w.Step(15);
    EXPECT_FLOAT_EQ(group->alpha, held);
    player->Play();  // the default clip is the first
    // Play shows its first pose at once, without a step, and begins at 0 rather than at the
    // quarter second where Stop left off.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

}  // namespace
