/*
 * Pins down the order of work inside a frame, along with the seeded random numbers and the
 * settable clock that make runs repeatable. Small recording systems and components append a word
 * to one shared list from each callback, and the tests compare the whole list after a step.
 * Because the list outlives each test, it has to be cleared just before the step being measured.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> order;

// Created by the world when the test asks for it with GetSystem, which is why it has a constructor
// taking a World.
class OrderSystem : public engine::WorldSystem {
public:
    explicit OrderSystem(engine::World&) {}
    void OnFrameBegin() override { order.push_back("input"); }
    void OnFixedStep() override { order.push_back("physics"); }
    void AfterFrame() override { order.push_back("systems"); }
    void AfterFrameEnd() override { order.push_back("late systems"); }
    void OnRender() override { order.push_back("render"); }
};

class OrderComponent : public engine::Component {
public:
    void OnFixedStep() override { order.push_back("OnFixedStep"); }
    void OnFrame() override { order.push_back("OnFrame"); }
    void OnFrameEnd() override { order.push_back("OnFrameEnd"); }
    engine::Task OnFrames() {
        for (;;) {
            // Waiting comes before recording, so starting the task adds nothing; its first entry
            // appears when a frame resumes it.
            co_await engine::NextFrame();
            order.push_back("task");
        }
    }
    engine::Task OnFixedSteps() {
        for (;;) {
            co_await engine::NextFixedStep();
            order.push_back("fixed task");
        }
    }
};

class DestroyRecorder : public engine::Component {
public:
    void OnRemove() override { order.push_back("destroyed"); }
};

TEST(FrameOrderTest, OneFrameRunsThePhasesInOrder) {
    test::TestWorld world;
    world->GetSystem<OrderSystem>();
    auto& c = world->CreateObject("C").Attach<OrderComponent>();
    c.StartTask(c.OnFrames());
    c.StartTask(c.OnFixedSteps());
    world.Step(1, 0.0);  // OnFirstFrame runs; no fixed step in an empty frame
    order.clear();
    // Destroy only marks the object. Were it removed at once, the clear below would drop
    // "destroyed" and the comparison would fail; it must appear after the late systems and before
    // rendering.
    world->Destroy(world->CreateObject("Doomed").Attach<DestroyRecorder>().sceneObject());
    order.clear();
    // A step of 0.02 seconds holds exactly one fixed step, so each fixed entry appears once.
    world.Step(1, 0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "OnFixedStep", "physics", "fixed task", "OnFrame", "systems",
                                               "task", "OnFrameEnd", "late systems", "destroyed", "render"}));
}

TEST(FrameOrderTest, RandomIsSeededAndStaysInItsRanges) {
    engine::Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(0, 3);
        fromA.push_back(v);
        fromB.push_back(b.Range(0, 3));
        fromC.push_back(c.Range(0, 3));  // another seed: another sequence
        seen.insert(v);
        float f = c.Range(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // max excluded, every value reached
    // An empty range gives its bound back.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(FrameOrderTest, ClockCanBeFixedAndAdvanced) {
    engine::Clock clock;
    // The offset only affects the calendar reading: 23:59:59 plus 3 hours is 02:59:59 on the next
    // day, here in the next year. UnixSeconds stays free of it.
    clock.SetFixed(1798761599, 3 * 3600);  // 2026-12-31 23:59:59 UTC, read at UTC+3
    EXPECT_EQ(clock.Now(), (engine::DateTime{2027, 1, 1, 2, 59, 59}));
    clock.Advance(3600);
    EXPECT_EQ(clock.Now().hour, 3);
    EXPECT_EQ(clock.UnixSeconds(), 1798761599 + 3600);
}

}  // namespace

namespace {

class IdleRecorder : public engine::Component {
public:
    void OnFrame() override { order.push_back(name()); }
    // Makes the idle switch callable from the test's table.
    void Idle(bool idle) { SetFrameIdle(idle); }
};

// An idle component is passed over and keeps its place in the frame order; idleness lasts
// through a disable and enable, which moves it to the end as always.
TEST(FrameOrderTest, AnIdleComponentIsPassedOverAndKeepsItsPlace) {
    test::TestWorld world;
    IdleRecorder& a = world->CreateObject("A").Attach<IdleRecorder>();
    IdleRecorder& b = world->CreateObject("B").Attach<IdleRecorder>();
    IdleRecorder& c = world->CreateObject("C").Attach<IdleRecorder>();
    (void)a;
    (void)c;
    struct Case {
        const char* change;
        void (*apply)(IdleRecorder&);
        std::vector<std::string> calls;
    };
    // The cases build on one another: each change is applied to B as the previous case left it, so
    // their order matters.
    const Case cases[] = {
        {"nothing", [](IdleRecorder&) {}, {"A", "B", "C"}},
        {"B idles", [](IdleRecorder& r) { r.Idle(true); }, {"A", "C"}},
        {"B works again", [](IdleRecorder& r) { r.Idle(false); }, {"A", "B", "C"}},
        {"B idles, is disabled and enabled",
         [](IdleRecorder& r) {
             // Enabling again puts B behind C, but it is still idle and so not seen. The new place
             // shows only in the next case, as A, C, B.
             r.Idle(true);
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         {"A", "C"}},
        {"B works again", [](IdleRecorder& r) { r.Idle(false); }, {"A", "C", "B"}},
    };
    // Gets the components' first frame out of the way before anything is compared.
    world.Step();
    for (const Case& k : cases) {
        k.apply(b);
        order.clear();
        world.Step();
        EXPECT_EQ(order, k.calls) << k.change;
    }
}

}  // namespace
