/*
 * Checks the object model: the order of component callbacks, deferred destruction, activation
 * through the tree, lookups, transforms and the systems of a world. Probe components append each
 * callback to one shared list, and a test clears that list before the step it wants to look at,
 * then compares the whole sequence. Frames are driven by hand with Step, so the number of fixed
 * steps can be worked out exactly. The transform tests watch version numbers, which tell whether a
 * write counted as a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

// Shared by every Probe in the program, so entries keep the order in which the callbacks ran, even
// across objects.
std::vector<std::string> calls;

// The label is read when a callback runs. Changing it after Attach affects later entries only, as
// OnCreate may already have been logged under the old one.
class Probe : public engine::Component {
public:
    std::string label = "p";
    void OnCreate() override { calls.push_back(label + ".OnCreate"); }
    void OnActivate() override { calls.push_back(label + ".OnActivate"); }
    void OnFirstFrame() override { calls.push_back(label + ".OnFirstFrame"); }
    void OnFrame() override { calls.push_back(label + ".OnFrame"); }
    void OnFixedStep() override { calls.push_back(label + ".OnFixedStep"); }
    void OnFrameEnd() override { calls.push_back(label + ".OnFrameEnd"); }
    void OnDeactivate() override { calls.push_back(label + ".OnDeactivate"); }
    void OnRemove() override { calls.push_back(label + ".OnRemove"); }
};

// Adds nothing to the call list, so it serves as a plain type to look up.
class Quiet : public engine::Component {};

struct ObjectTest : ::testing::Test {
    // The list outlives a test's fixture, so entries left by the test before would otherwise show
    // up in this one.
    void SetUp() override { calls.clear(); }
    test::TestWorld world;
};

TEST_F(ObjectTest, LifeCycleRunsInOrderAndFixedStepsFollowAccumulatedTime) {
    auto& o = world->CreateObject("A");
    o.Attach<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnCreate", "p.OnActivate"}));
    calls.clear();
    // A frame of 0.02 s holds exactly one fixed step. OnFirstFrame comes before it, and only in
    // the first frame.
    world.Step(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnFirstFrame", "p.OnFixedStep", "p.OnFrame", "p.OnFrameEnd"}));
    calls.clear();
    world.Step(1, 0.01);  // half a fixed step: none this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnFrame", "p.OnFrameEnd"}));
    calls.clear();
    world.Step(1, 1.0);  // a slow frame catches up at most a third of a second
    // The 0.01 s left from the frame before still counts: 0.333 + 0.01 = 0.343 s, which holds 17
    // steps of 0.02 s. The third of a second alone would hold only 16.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.OnFixedStep"), 17);
}

TEST_F(ObjectTest, TimeScaleZeroRunsNoFixedStep) {
    auto& o = world->CreateObject("A");
    o.Attach<Probe>();
    // Fixed steps follow scaled time, which now stands still, while OnFrame goes on once per
    // frame.
    world->time().SetTimeScale(0);
    calls.clear();
    world.Step(10);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.OnFixedStep"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.OnFrame"), 10);
}

TEST_F(ObjectTest, DestroyIsDeferredAndRefReadsNullAfterwards) {
    auto& o = world->CreateObject("Doomed");
    auto& probe = o.Attach<Probe>();
    engine::Ref<engine::SceneObject> ref(&o);
    engine::Ref<Probe> componentRef(&probe);
    world.Step(1);
    calls.clear();
    world->Destroy(o);
    EXPECT_TRUE(ref);                           // still there until the end of the frame
    EXPECT_EQ(world->Find("Doomed"), nullptr);  // but no longer found
    // Two default frames of 1/60 s add up to 0.033 s, so this second frame is the one that holds a
    // fixed step. The first, at 0.017 s, had none.
    world.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ref.get(), nullptr);
    // The arrow operator throws before the label is read; the cast to void only discards the
    // unused result.
    EXPECT_THROW((void)componentRef->label, engine::DeadReferenceError);
    // The frame still ran the doomed component's update before it went.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.OnFixedStep", "p.OnFrame", "p.OnFrameEnd", "p.OnDeactivate", "p.OnRemove"}));
}

TEST_F(ObjectTest, DeactivationPropagatesToChildrenAndBack) {
    auto& parent = world->CreateObject("Parent");
    auto& child = world->CreateObject("Child", &parent.transform());
    auto& probe = child.Attach<Probe>();
    probe.label = "c";
    calls.clear();
    // activeInTree also depends on the parents, while activeFlag is the object's own setting. The
    // child therefore keeps its flag and comes back with the parent, without a second OnCreate.
    parent.Activate(false);
    EXPECT_FALSE(child.activeInTree());
    EXPECT_TRUE(child.activeFlag());
    parent.Activate(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDeactivate", "c.OnActivate"}));
}

TEST_F(ObjectTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    auto& o = world->CreateObject("Later");
    // Deactivating before Attach matters: on an active object Attach runs OnCreate and OnActivate
    // at once.
    o.Activate(false);
    o.Attach<Probe>();
    EXPECT_TRUE(calls.empty());
    o.Activate(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnCreate", "p.OnActivate"}));
}

TEST_F(ObjectTest, LookupsByNameTagTypeAndChildren) {
    auto& root = world->CreateObject("Root");
    auto& a = world->CreateObject("A", &root.transform());
    auto& b = world->CreateObject("B", &a.transform());
    b.SetTag("Player");
    b.Attach<Quiet>();
    auto& hidden = world->CreateObject("Hidden", &root.transform());
    hidden.Attach<Quiet>();
    hidden.Activate(false);

    EXPECT_EQ(world->Find("B"), &b);
    // A path starts at a root object's name, while a bare name finds an object at any depth.
    EXPECT_EQ(world->Find("Root/A/B"), &b);
    EXPECT_EQ(world->Find("Hidden"), nullptr);
    EXPECT_EQ(world->FindTagged("Player"), &b);
    // Lookups by type skip inactive objects unless true is passed, which adds the component on
    // Hidden.
    EXPECT_EQ(world->FindAllOfType<Quiet>().size(), 1u);
    EXPECT_EQ(world->FindAllOfType<Quiet>(true).size(), 2u);
    EXPECT_EQ(root.FindAllInChildren<Quiet>().size(), 1u);
    EXPECT_EQ(root.FindAllInChildren<Quiet>(true).size(), 2u);
    // A search from a transform takes a path relative to it, so Root itself is not named.
    EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
}

TEST_F(ObjectTest, TransformsComposeThroughParents) {
    auto& parent = world->CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    auto& child = world->CreateObject("Child", &parent.transform());
    // The parent's turn of 90 degrees about y carries +z onto +x. The child's local (0, 0, 1)
    // becomes (1, 0, 0) in the world, and with the parent at x = 10 it stands at x = 11.
    child.transform().SetLocalPosition({0, 0, 1});
    engine::Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-5);
    // A parent's move changes the child's version: modules resync exactly what moved.
    auto before = child.transform().version();
    auto parentBefore = parent.transform().version();
    parent.transform().SetPosition({12, 0, 0});
    EXPECT_NE(child.transform().version(), before);
    before = child.transform().version();
    child.transform().SetScale({2, 2, 2});
    EXPECT_NE(child.transform().version(), before);
    // The one step comes from the parent's own SetPosition; scaling the child must not reach
    // upwards.
    EXPECT_EQ(parent.transform().version(), parentBefore + 1);
    // Passing true keeps the world position. The child stands at 12 + 1 = 13, and as a root its
    // local position is that same value. It joins the end of the root list.
    child.transform().Reparent(nullptr, true);
    EXPECT_NEAR(child.transform().localPosition().x, 13, 1e-5);
    EXPECT_EQ(world->roots().back(), &child);
}

// Writing the value a transform already holds is no change: its subtree keeps its version.
// A different value is one, down to the sign of a zero.
TEST_F(ObjectTest, WritingTheSameLocalPoseIsNoChange) {
    auto& parent = world->CreateObject("Parent");
    auto& child = world->CreateObject("Child", &parent.transform());
    engine::Transform& t = parent.transform();
    t.SetLocalPosition({1, 0, 2});
    t.SetLocalRotation(engine::Quat::Euler(0, 30, 0));
    t.SetLocalRotation(engine::Quat::identity);
    t.SetScale({2, 2, 2});
    struct Case {
        const char* what;
        std::function<void()> write;
        bool changes;
    };
    // The rows run in order on one transform, and each starts from what the rows before left.
    // "same world position", for example, needs the position to be (1, 0, 2) still, so it must
    // come before the rows that move it.
    const Case cases[] = {
        {"same position",
         [&] {
             t.SetLocalPosition({1, 0, 2});
         },
         false},
        {"same rotation", [&] { t.SetLocalRotation(engine::Quat::identity); }, false},
        {"another rotation", [&] { t.SetLocalRotation(engine::Quat::Euler(0, 30, 0)); }, true},
        {"same scale",
         [&] {
             t.SetScale({2, 2, 2});
         },
         false},
        {"same world position", [&] { t.SetPosition(t.position()); }, false},
        {"negative zero",
         [&] {
             // In C++ -0.0f == 0.0f is true, so a plain float comparison would take this write for
             // no change.
             t.SetLocalPosition({1, -0.0f, 2});
         },
         true},
        {"another position",
         [&] {
             t.SetLocalPosition({1, 0, 3});
         },
         true},
        {"another scale",
         [&] {
             t.SetScale({2, 2, 3});
         },
         true},
    };
    for (const Case& c : cases) {
        // The version is read from the child although the writes go to the parent, so a row also
        // shows whether the change went down the tree.
        const auto before = child.transform().version();
        c.write();
        EXPECT_EQ(child.transform().version() != before, c.changes) << c.what;
    }
}

}  // namespace

namespace {

// GetSystem is called without arguments and builds a missing system from the world alone, hence
// the constructor that takes a World.
struct Rain final : engine::WorldSystem {
    explicit Rain(engine::World&) {}
};
struct Wind final : engine::WorldSystem {
    explicit Wind(engine::World&) {}
};

// Each world finds its own systems, whatever order they came in, and none it lacks.
TEST(WorldSystems, EachWorldFindsItsOwnSystems) {
    test::TestWorld first, second;
    Rain& rain = first->GetSystem<Rain>();
    // The second world gets Wind before Rain, so a place given out in order of creation would not
    // match between the two worlds.
    Wind& wind = second->GetSystem<Wind>();
    Rain& otherRain = second->GetSystem<Rain>();
    EXPECT_EQ(first->FindSystem<Rain>(), &rain);
    // FindSystem only looks and gives null for a missing system; GetSystem creates it on first use
    // and returns the same one afterwards.
    EXPECT_EQ(first->FindSystem<Wind>(), nullptr);
    EXPECT_EQ(second->FindSystem<Wind>(), &wind);
    EXPECT_EQ(second->FindSystem<Rain>(), &otherRain);
    EXPECT_NE(&rain, &otherRain);
    EXPECT_EQ(&first->GetSystem<Rain>(), &rain);
}

}  // namespace
