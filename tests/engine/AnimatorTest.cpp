/*
 * Drives an animator through its public lists and checks two things: how parameters are reached by
 * id and by name, and which state the machine ends up in. The parameter tests write through one
 * route and read through the other, including after the list has grown or been reloaded. The
 * transition tests fill in parameters, states and transitions while the object is inactive,
 * activate it, let it settle in its first state, then change something and step. Every test builds
 * its own world, so no animator state carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RefContext.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AnimatorParameterId;
using engine::AnimatorParameterType;
using Mode = engine::AnimatorCondition::Mode;

// Gives the tests one parameter of each type. The three values after the type are the float, int
// and bool defaults, so "idle" starts true and "speed" at 0.5, both different from a zeroed value.
// The object belongs to the world, so the reference is good only while that world lives.
engine::Animator& MakeSquirrel(test::TestWorld& w) {
    auto& a = w->CreateObject("Squirrel").Attach<engine::Animator>();
    a.parameters = {
        {"idle", AnimatorParameterType::Bool, 0, 0, true},
        {"speed", AnimatorParameterType::Float, 0.5f, 0, false},
        {"stage", AnimatorParameterType::Int, 0, 2, false},
        {"Attack", AnimatorParameterType::Trigger, 0, 0, false},
    };
    return a;
}

// A write by id lands where the by-name read finds it, for every type.
TEST(AnimatorParameterIds, WriteTheParameterTheNameReads) {
    test::TestWorld w;
    engine::Animator& a = MakeSquirrel(w);
    const AnimatorParameterId idle = a.ParameterId("idle");
    const AnimatorParameterId speed = a.ParameterId("speed");
    const AnimatorParameterId stage = a.ParameterId("stage");
    const AnimatorParameterId attack = a.ParameterId("Attack");
    EXPECT_EQ(a.ParameterId("speed"), speed) << "the same name gives the same id";
    EXPECT_NE(idle, speed);

    EXPECT_TRUE(a.GetFlag(idle));
    a.SetFlag(idle, false);
    a.SetNumber(speed, 2.5f);
    a.SetInteger(stage, 7);
    // Fired twice with no frame between, so nothing can consume a trigger: the count must reach 2,
    // not stop at a set flag.
    a.FireTrigger(attack);
    a.FireTrigger(attack);
    EXPECT_FALSE(a.GetFlag("idle"));
    EXPECT_FALSE(a.GetFlag(idle));
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 2.5f);
    EXPECT_EQ(a.GetInteger("stage"), 7);
    EXPECT_TRUE(a.IsTriggerSet("Attack"));
    EXPECT_EQ(a.TriggerCount("Attack"), 2);
}

// An undeclared or mistyped parameter behaves by id as by name: nothing changes and one log
// line per name, however often it is used.
TEST(AnimatorParameterIds, AMissingOrMistypedParameterLogsOnceAndChangesNothing) {
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"flying", "Animator on 'Squirrel': parameter 'flying' does not exist"},
                          Case{"speed", "Animator on 'Squirrel': parameter 'speed' is not a bool"}}) {
        test::TestWorld w;
        engine::Animator& a = MakeSquirrel(w);
        // Asking for an id succeeds even for a name that is not declared; the problem is reported
        // when the id is used.
        const AnimatorParameterId id = a.ParameterId(c.name);
        // Capturing starts after the id is made, so the count covers the uses alone: three writes
        // and three reads share one line.
        engine::LogCapture log;
        for (int i = 0; i < 3; ++i) {
            a.SetFlag(id, true);
            EXPECT_FALSE(a.GetFlag(id)) << c.name;
        }
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Count(c.line), 1u) << c.name;
        // In the mistyped case this shows that writing a flag to a float left its value alone.
        EXPECT_FLOAT_EQ(a.GetNumber("speed"), 0.5f) << c.name;
    }
}

// Ids outlive changes of the list: a name declared later joins, a reload keeps the id on
// its name even when the name moves, and values kept across an appended parameter.
TEST(AnimatorParameterIds, FollowTheirNameWhenTheListChanges) {
    test::TestWorld w;
    engine::Animator& a = MakeSquirrel(w);
    const AnimatorParameterId fly = a.ParameterId("fly");
    const AnimatorParameterId speed = a.ParameterId("speed");
    a.SetNumber(speed, 3);
    {
        // The name is still undeclared here, so the write is reported and has no effect.
        engine::LogCapture log;
        a.SetFlag(fly, true);
        EXPECT_EQ(log.lines().size(), 1u);
    }

    // The list is a plain member and nothing tells the animator that it changed. The next use of
    // the id has to notice the new entry by itself.
    a.parameters.push_back({"fly", AnimatorParameterType::Bool});
    a.SetFlag(fly, true);
    EXPECT_TRUE(a.GetFlag("fly")) << "declared after the id was made";
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 3) << "an appended parameter keeps the others' values";

    // A reload with the list in another order: the id follows the name to its new place.
    nlohmann::json fields = nlohmann::json::parse(
        R"({"parameters": [{"name": "fly", "type": 2}, {"name": "speed", "type": 0, "defaultFloat": 1.25}]})");
    engine::RefContext refs;
    engine::FieldVisitor reader(engine::FieldVisitor::Mode::Read, fields, refs, "Squirrel");
    // Reading replaces the five parameters with two. "fly" moves from index 4 to 0 while "speed"
    // stays at 1, so an index remembered for "fly" would now lie past the end of the list. The 3
    // written to "speed" is dropped for the default of 1.25.
    a.Visit(reader);
    ASSERT_EQ(a.parameters.size(), 2u);
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 1.25f) << "a reload starts from the defaults";
    a.SetNumber(speed, 4);
    a.SetFlag(fly, false);
    EXPECT_FLOAT_EQ(a.GetNumber("speed"), 4);
    EXPECT_FALSE(a.GetFlag("fly"));
}

// Both animators declare the same names, yet an id is tied to the animator that made it. Unlike a
// missing parameter, which is logged, a foreign or empty id throws, and neither animator's value
// changes.
TEST(AnimatorParameterIds, AnIdOfAnotherAnimatorOrNoneIsAProgrammersError) {
    test::TestWorld w;
    engine::Animator& a = MakeSquirrel(w);
    engine::Animator& b = MakeSquirrel(w);
    const AnimatorParameterId idleOfB = b.ParameterId("idle");
    EXPECT_THROW(a.SetFlag(idleOfB, false), std::logic_error);
    EXPECT_THROW(a.SetFlag(AnimatorParameterId{}, false), std::logic_error);
    EXPECT_TRUE(a.GetFlag("idle"));
    EXPECT_TRUE(b.GetFlag("idle"));
}

// The first transition in list order whose conditions hold is taken, whether it leaves
// from "Any" or from the current state, and only transitions leaving the current state count.
TEST(AnimatorTransitionOrder, TheFirstThatHoldsInListOrderIsTaken) {
    struct Case {
        std::vector<engine::AnimatorTransition> transitions;
        const char* expected;
    };
    // All the transitions wait on "go", so one write makes them eligible together and the list
    // order decides. The fourth field is false, so no exit time takes part.
    const engine::AnimatorTransition idleToWalk{"Idle", "Walk", {{"go", Mode::If, 0}}, false, 1, 0};
    const engine::AnimatorTransition anyToBite{"Any", "Bite", {{"go", Mode::If, 0}}, false, 1, 0};
    const engine::AnimatorTransition walkToRun{"Walk", "Run", {{"go", Mode::If, 0}}, false, 1, 0};
    // Both conditions must hold. "speed" is never raised in this test, so this transition stays
    // closed even when "go" is true.
    const engine::AnimatorTransition idleToRunFast{"Idle", "Run", {{"go", Mode::If, 0}, {"speed", Mode::Greater, 5}},
                                                   false,  1,     0};
    const engine::AnimatorTransition unknownToRun{"Nowhere", "Run", {{"go", Mode::If, 0}}, false, 1, 0};
    const engine::AnimatorTransition idleToUnknown{"Idle", "Nowhere", {{"go", Mode::If, 0}}, false, 1, 0};
    // In the third case walkToRun is passed over because the machine is in Idle, idleToRunFast
    // because "speed" is not above 5, and anyToBite is then the first that holds, ahead of
    // idleToWalk. The fifth case shows that an unknown source or target state is skipped without
    // blocking the transitions after it. In the last case nothing holds and the machine stays
    // where it is.
    const Case cases[] = {
        {{idleToWalk, anyToBite}, "Walk"},
        {{anyToBite, idleToWalk}, "Bite"},
        {{walkToRun, idleToRunFast, anyToBite, idleToWalk}, "Bite"},
        {{walkToRun, idleToRunFast, idleToWalk, anyToBite}, "Walk"},
        {{unknownToRun, idleToUnknown, idleToWalk}, "Walk"},
        {{walkToRun, idleToRunFast}, "Idle"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        test::TestWorld w;
        engine::SceneObject& o = w->CreateObject("Deer");
        // The object stays inactive until its lists are filled, so the animator starts with its
        // states and transitions in place.
        o.Activate(false);
        auto& a = o.Attach<engine::Animator>();
        a.parameters = {{"go", AnimatorParameterType::Bool}, {"speed", AnimatorParameterType::Float}};
        a.states = {{"Idle", "idle", 1, true, true},
                    {"Walk", "walk", 1, true, true},
                    {"Run", "run", 1, true, true},
                    {"Bite", "bite", 1, false, true}};
        a.transitions = cases[i].transitions;
        o.Activate(true);
        // No default state is named, so the machine starts in the first one listed. "go" is still
        // false, so this step must not leave it.
        w.Step();
        ASSERT_TRUE(a.IsInState("Idle")) << "case " << i;
        a.SetFlag(a.ParameterId("go"), true);
        // One step only. "go" stays true, so in the fourth case another step would take walkToRun
        // from Walk and end in Run.
        w.Step();
        EXPECT_TRUE(a.IsInState(cases[i].expected))
            << "case " << i << ": in " << (a.currentState() ? a.currentState()->name : "-");
    }
}

// Frames in which no parameter changes skip the search of the transitions that wait on
// parameters; every kind of write, and an exit time reached, still moves the machine.
TEST(AnimatorTransitionOrder, EveryKindOfWriteIsSeenAfterQuietFrames) {
    // The lambdas capture nothing, so they convert to plain function pointers, and each acts only
    // on the animator it is given.
    struct Case {
        const char* write;
        void (*apply)(engine::Animator&);
        const char* expected;
    };
    const Case cases[] = {
        {"a flag by name", [](engine::Animator& a) { a.SetFlag("go", true); }, "Walk"},
        {"a flag by id", [](engine::Animator& a) { a.SetFlag(a.ParameterId("go"), true); }, "Walk"},
        {"a number by name", [](engine::Animator& a) { a.SetNumber("speed", 6); }, "Run"},
        {"a number by id", [](engine::Animator& a) { a.SetNumber(a.ParameterId("speed"), 6); }, "Run"},
        {"an integer by name", [](engine::Animator& a) { a.SetInteger("stage", 2); }, "Look"},
        {"an integer by id", [](engine::Animator& a) { a.SetInteger(a.ParameterId("stage"), 2); }, "Look"},
        {"a trigger by name", [](engine::Animator& a) { a.FireTrigger("Bite"); }, "Bite"},
        {"a trigger by id", [](engine::Animator& a) { a.FireTrigger(a.ParameterId("Bite")); }, "Bite"},
        {"a cleared trigger",
         [](engine::Animator& a) {
             // The cleared trigger must leave nothing behind. Idle to Walk stands before Any to
             // Bite in the list, so a leftover trigger would show only on a later frame, when Bite
             // is reached from Walk.
             a.FireTrigger("Bite");
             a.ClearTrigger("Bite");
             a.SetFlag("go", true);
         },
         "Walk"},
        {"a parameter declared later",
         [](engine::Animator& a) {
             // No setter is called here. The transition to Late names a parameter that did not
             // exist during the quiet frames and so did not hold; the new entry's default of true
             // has to open it.
             a.parameters.push_back({"late", AnimatorParameterType::Bool, 0, 0, true});
         },
         "Late"},
        {"nothing, until the exit time", [](engine::Animator&) {}, "Tired"},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        engine::SceneObject& o = w->CreateObject("Deer");
        o.Activate(false);
        auto& a = o.Attach<engine::Animator>();
        a.parameters = {{"go", AnimatorParameterType::Bool},
                        {"speed", AnimatorParameterType::Float},
                        {"stage", AnimatorParameterType::Int},
                        {"Bite", AnimatorParameterType::Trigger}};
        a.states = {{"Idle", "idle", 1, true, true},  {"Walk", "walk", 1, true, true},  {"Run", "run", 1, true, true},
                    {"Look", "look", 1, true, true},  {"Bite", "bite", 1, false, true}, {"Late", "late", 1, true, true},
                    {"Tired", "tired", 1, true, true}};
        // Each kind of write has a transition of its own, so the state reached tells which write
        // was seen. The one to Tired has no conditions and waits only for its exit time of 3.
        a.transitions = {{"Idle", "Walk", {{"go", Mode::If, 0}}, false, 1, 0},
                         {"Idle", "Run", {{"speed", Mode::Greater, 5}}, false, 1, 0},
                         {"Idle", "Look", {{"stage", Mode::Equals, 2}}, false, 1, 0},
                         {"Any", "Bite", {{"Bite", Mode::If, 0}}, false, 1, 0},
                         {"Idle", "Late", {{"late", Mode::If, 0}}, false, 1, 0},
                         {"Idle", "Tired", {}, true, 3, 0}};
        o.Activate(true);
        // These frames must pass without a transition, which is when the search can be skipped; a
        // change made before them would not test that it resumes.
        w.Step(60);  // a second of quiet frames
        ASSERT_TRUE(a.IsInState("Idle")) << c.write;
        c.apply(a);
        // The exit time is not reached after 1 second but is after 1 + 2.5 = 3.5. The other cases
        // stop at 1.05 seconds, too early for Tired to hide a missed write, yet long enough for a
        // few frames. Comparing with a std::string compares the text, not the pointers.
        w.StepSeconds(c.expected == std::string("Tired") ? 2.5 : 0.05);
        EXPECT_TRUE(a.IsInState(c.expected)) << c.write << ": in " << (a.currentState() ? a.currentState()->name : "-");
    }
}

TEST(AnimatorStates, StateIndexFindsTheStateOrNothing) {
    test::TestWorld w;
    engine::SceneObject& o = w->CreateObject("Deer");
    o.Activate(false);
    auto& a = o.Attach<engine::Animator>();
    // With no states there is no current index, which must be distinguishable from index 0.
    EXPECT_EQ(a.currentStateIndex(), std::nullopt) << "no states";
    a.states = {{"Idle", "idle", 1, true, true}, {"Walk", "walk", 1, true, true}};
    // The second state is made the default, so index 1 below cannot come from simply starting at
    // the first.
    a.defaultState = "Walk";
    // Activation alone enters the default state; no frame is stepped before the current index is
    // read.
    o.Activate(true);
    EXPECT_EQ(a.StateIndex("Idle"), std::optional<std::size_t>(0));
    EXPECT_EQ(a.StateIndex("Walk"), std::optional<std::size_t>(1));
    EXPECT_EQ(a.StateIndex("Run"), std::nullopt);
    EXPECT_EQ(a.currentStateIndex(), std::optional<std::size_t>(1));
    // A failed Play reports false and leaves the machine in the state it was in.
    EXPECT_FALSE(a.Play("Run"));
    EXPECT_EQ(a.currentStateIndex(), std::optional<std::size_t>(1));
}

}  // namespace
