// Trigger volumes: enter, stay and exit for both objects, once per fixed step, and the
// silent drop when a collider leaves the world while inside.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "tests/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

class Triggers : public PhysicsScene {
protected:
    // The squirrel: a controller with a reach trigger on the same object.
    void SetUpSquirrel(const Vector3& feet) {
        squirrel_ = &Controller("Squirrel", feet);
        auto& reach = squirrel_->sceneObject().Attach<engine::SphereCollider>(Vector3(0, 1, 0), 1.0f);
        reach.SetIsTrigger(true);
        squirrel_->sceneObject().Attach<TriggerLog>(log_);
    }
    SceneObject& Zone(const std::string& name, const Vector3& position, float radius) {
        SceneObject& o = Sphere(name, position, radius);
        o.FindComponent<Collider>()->SetIsTrigger(true);
        o.Attach<TriggerLog>(log_);
        return o;
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log_);
        return out;
    }

    engine::CharacterController* squirrel_ = nullptr;
    std::vector<std::string> log_;
};

using Lines = std::vector<std::string>;

TEST_F(Triggers, ControllerWalkingThroughAZoneEntersStaysAndExits) {
    Floor();
    auto& walker = Controller("Walker", {-5, 0, 0});
    walker.sceneObject().Attach<TriggerLog>(log_);
    // The zone floats above the floor (a trigger touching the floor would report it too).
    Zone("Hollow", {0, 1.1f, 0}, 1.0f);

    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
    // 0.25 units per step. The capsule (radius 0.5, axis from y = 0.58 to 1.58) overlaps
    // the zone (radius 1) while its axis is within 1.5 units of the zone's centre.
    int enters = 0, exits = 0;
    for (int i = 0; i < 40; ++i) {
        walker.Move({0.25f, -0.05f, 0});
        FixedStep();
        const float x = walker.transform().position().x;
        Lines lines = TakeLog();
        SCOPED_TRACE("x = " + std::to_string(x));
        if (lines == Lines{"Walker enter Hollow", "Hollow enter Walker"}) {
            ++enters;
            EXPECT_LT(std::fabs(x), 1.55f);
            EXPECT_LT(x, 0.0f);
        } else if (lines == Lines{"Walker exit Hollow", "Hollow exit Walker"}) {
            ++exits;
            EXPECT_GT(x, 1.45f);
        } else if (std::fabs(x) < 1.45f) {
            EXPECT_EQ(lines, (Lines{"Walker stay Hollow", "Hollow stay Walker"}));
        } else if (std::fabs(x) > 1.55f) {
            EXPECT_TRUE(lines.empty());
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

// Many spheres, triggers and solids, some still and some jumping about every step: the
// reported enters and stays are exactly the overlapping pairs with a trigger in them, and
// exits come exactly when such a pair stops overlapping.
class TriggerCrowd : public Triggers, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TriggerCrowd, EventsMatchTheGeometryStepByStep) {
    struct Ball {
        SceneObject* object;
        float radius;
        bool trigger;
        bool moves;
    };
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<Ball> balls;
    for (int i = 0; i < 24; ++i) {
        Ball b{nullptr, 0.3f + u(rng), i % 3 != 2, i % 2 == 0};
        std::string name = "B";
        name += std::to_string(i);  // not "B" + ...: GCC 12 warns wrongly (-Wrestrict) on that at -O3
        b.object = &Sphere(name, {u(rng) * 8, u(rng) * 2, u(rng) * 8}, b.radius);
        b.object->FindComponent<Collider>()->SetIsTrigger(b.trigger);
        b.object->Attach<TriggerLog>(log_);
        balls.push_back(b);
    }
    auto overlapState = [&](std::size_t i, std::size_t j) {  // 1 overlap, 0 apart, -1 too close to call
        float d = engine::Distance(balls[i].object->transform().position(), balls[j].object->transform().position());
        float r = balls[i].radius + balls[j].radius;
        if (std::fabs(d - r) < 1e-3f) return -1;
        return d < r ? 1 : 0;
    };
    std::map<std::pair<std::size_t, std::size_t>, bool> before;  // pairs with a trigger: overlapping last step
    for (int step = 0; step < 60; ++step) {
        for (Ball& b : balls) {
            if (b.moves && u(rng) < 0.5f) {
                b.object->transform().SetPosition(b.object->transform().position() +
                                                  Vector3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f));
            }
        }
        FixedStep();
        Lines lines = TakeLog();
        std::set<std::string> got(lines.begin(), lines.end());
        ASSERT_EQ(got.size(), lines.size()) << "an event came twice";
        SCOPED_TRACE("step " + std::to_string(step));
        for (std::size_t i = 0; i < balls.size(); ++i) {
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                if (!balls[i].trigger && !balls[j].trigger) continue;
                const std::string& a = balls[i].object->name();
                const std::string& b = balls[j].object->name();
                int now = overlapState(i, j);
                bool was = before[{i, j}];
                auto line = [](const std::string& self, const char* kind, const std::string& other) {
                    std::string l = self;
                    l.append(" ").append(kind).append(" ").append(other);
                    return l;
                };
                auto has = [&](const char* kind) {
                    bool ab = got.count(line(a, kind, b)) != 0;
                    bool ba = got.count(line(b, kind, a)) != 0;
                    EXPECT_EQ(ab, ba) << a << " " << kind << " " << b << ": reported to one side only";
                    return ab;
                };
                bool enter = has("enter"), stay = has("stay"), exit = has("exit");
                if (now < 0) {  // on the boundary: whatever was reported becomes the state
                    before[{i, j}] = enter || stay;
                    continue;
                }
                if (now == 1) {
                    EXPECT_EQ(enter, !was) << a << "-" << b;
                    EXPECT_EQ(stay, was) << a << "-" << b;
                    EXPECT_FALSE(exit) << a << "-" << b;
                } else {
                    EXPECT_FALSE(enter || stay) << a << "-" << b;
                    EXPECT_EQ(exit, was) << a << "-" << b;
                }
                before[{i, j}] = now == 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerCrowd, ::testing::Values(1u, 2u, 3u, 4u));

TEST_F(Triggers, TerrainsAndMeshesTakeNoPart) {
    Object("Terrain", {-5, 0, -5}, kGround)
        .Attach<engine::TerrainCollider>(11, 11, 1.0f, std::vector<float>(121, 0.0f));
    Object("Rock", {0, 0, 0})
        .Attach<engine::MeshCollider>(std::vector<Vector3>{{-1, 0, -1}, {1, 0, -1}, {0, 1, 1}},
                                      std::vector<int>{0, 1, 2});
    Zone("Puddle", {0, 0, 0}, 1.0f);
    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Triggers, EventsComeOncePerFixedStepNotPerFrame) {
    SetUpSquirrel({0, 0, 0});
    SceneObject& acorn = Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    acorn.Attach<TriggerLog>(log_);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn", "Acorn enter Squirrel"}));
    // Three frames of 1/60 s hold two fixed steps of 0.02 s (the third frame's time lacks 0.01).
    Step(3);
    EXPECT_EQ(TakeLog(),
              (Lines{"Squirrel stay Acorn", "Acorn stay Squirrel", "Squirrel stay Acorn", "Acorn stay Squirrel"}));
    // No fixed step with time scale 0: no events.
    world().time().SetTimeScale(0);
    Step(5);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Triggers, MovingAnObjectOutOfTheZoneReportsExit) {
    SetUpSquirrel({0, 0, 0});
    SceneObject& acorn = Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    acorn.Attach<TriggerLog>(log_);
    FixedStep();
    TakeLog();
    acorn.transform().SetPosition({10, 0.5f, 0});
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel exit Acorn", "Acorn exit Squirrel"}));
    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
}

// What takes the acorn out of the world while it is in reach: none of these reports an exit.
struct LeaveCase {
    const char* name;
    std::function<void(engine::World&, SceneObject& acorn)> leave;
    std::function<void(engine::World&, SceneObject& acorn)> comeBack;  // null: it cannot
};

class LeavingSilently : public Triggers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingSilently, NoExitIsReported) {
    SetUpSquirrel({0, 0, 0});
    SceneObject& acorn = Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    acorn.Attach<TriggerLog>(log_);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn", "Acorn enter Squirrel"}));

    GetParam().leave(world(), acorn);
    for (int i = 0; i < 3; ++i) FixedStep();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(physics().colliderCount(), 2u);  // the squirrel's controller and its reach

    if (GetParam().comeBack) {
        GetParam().comeBack(world(), acorn);
        FixedStep();
        EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn", "Acorn enter Squirrel"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingSilently,
    ::testing::Values(
        LeaveCase{"collider_disabled",
                  [](engine::World&, SceneObject& a) { a.FindComponent<Collider>()->SetEnabled(false); },
                  [](engine::World&, SceneObject& a) { a.FindComponent<Collider>()->SetEnabled(true); }},
        LeaveCase{"object_deactivated", [](engine::World&, SceneObject& a) { a.Activate(false); },
                  [](engine::World&, SceneObject& a) { a.Activate(true); }},
        LeaveCase{"parent_deactivated",
                  [](engine::World& w, SceneObject& a) {
                      SceneObject& holder = w.CreateObject("Holder");
                      a.transform().Reparent(&holder.transform());
                      holder.Activate(false);
                  },
                  [](engine::World&, SceneObject& a) { a.transform().parent()->sceneObject().Activate(true); }},
        LeaveCase{"object_destroyed", [](engine::World& w, SceneObject& a) { w.Destroy(a); }, nullptr},
        LeaveCase{"collider_destroyed",
                  [](engine::World& w, SceneObject& a) { w.Destroy(*a.FindComponent<Collider>()); }, nullptr},
        LeaveCase{"object_destroyed_at_once", [](engine::World& w, SceneObject& a) { w.DestroyImmediate(a); },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, DisablingTheTriggerItselfDropsItsPairsSilently) {
    SetUpSquirrel({0, 0, 0});
    Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}).Attach<TriggerLog>(log_);
    FixedStep();
    TakeLog();
    squirrel_->sceneObject().FindComponent<engine::SphereCollider>()->SetEnabled(false);
    FixedStep();
    // The controller and the acorn are both solid: without the trigger there is no pair.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Triggers, DestroyingFromInsideACallbackStopsFurtherEvents) {
    struct Eater : engine::Component {
        void OnVolumeEnter(Collider& other) override {
            if (other.sceneObject().name() == "Acorn") world().Destroy(other.sceneObject());
        }
    };
    SetUpSquirrel({0, 0, 0});
    squirrel_->sceneObject().Attach<Eater>();
    SceneObject& acorn = Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    acorn.Attach<TriggerLog>(log_);
    FixedStep();
    // The squirrel's log saw the enter before the eater ate; the acorn, destroyed, hears nothing.
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn"}));
    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Triggers, TwoOverlappingTriggersMakeOnePair) {
    Zone("A", {0, 0, 0}, 1.0f);
    Zone("B", {1, 0, 0}, 1.0f);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"A enter B", "B enter A"}));
}

TEST_F(Triggers, DisabledComponentsStillHearTriggerEvents) {
    SetUpSquirrel({0, 0, 0});
    squirrel_->sceneObject().FindComponent<TriggerLog>()->SetEnabled(false);
    Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn"}));
}

TEST_F(Triggers, LayerMatrixDecidesWhatATriggerNotices) {
    SetUpSquirrel({0, 0, 0});
    Box("Acorn", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 11);
    physics().IgnoreLayerPair(0, 11);
    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
    physics().IgnoreLayerPair(0, 11, false);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel enter Acorn"}));
    // Ignoring the layers while they overlap ends the overlap: both are still there.
    physics().IgnoreLayerPair(11, 0);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Squirrel exit Acorn"}));
}

// Enters and stays come in the order of the pairs' ids, whatever their kind; exits after them.
TEST_F(Triggers, EnterAndStayInPairOrderThenExits) {
    Zone("A", {0, 0, 0}, 1.0f);
    Zone("B", {2.2f, 0, 0}, 1.0f);
    SceneObject& m = Zone("M", {3.0f, 0, 0}, 0.5f);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"B enter M", "M enter B"}));
    m.transform().SetPosition({1.1f, 0, 0});
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"A enter M", "M enter A", "B stay M", "M stay B"}));
    m.transform().SetPosition({2.9f, 0, 0});
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"B stay M", "M stay B", "A exit M", "M exit A"}));
}

// Counts the stays its object hears.
struct StayCounter : engine::Component {
    void OnVolumeStay(Collider&) override { ++stays; }
    int stays = 0;
};

// Listens for enters only: stays are not its business.
struct EnterCounter : engine::Component {
    void OnVolumeEnter(Collider&) override { ++enters; }
    int enters = 0;
};

// A tree as the forest has them: a solid trunk and a trigger crown on a child that touches it.
SceneObject& Tree(engine::World& world, const std::string& name, const Vector3& foot) {
    SceneObject& tree = world.CreateObject(name);
    tree.transform().SetPosition(foot);
    tree.SetLayer(kTrunks);
    tree.Attach<engine::CylinderCollider>(Vector3(0, 3.5f, 0), 0.3f, 7.0f);
    SceneObject& crown = world.CreateObject(name + "Crown", &tree.transform());
    crown.Attach<engine::SphereCollider>(Vector3(0, 7.2f, 0), 2.3f).SetIsTrigger(true);
    return tree;
}

TEST_F(Triggers, StaysGoOnlyToComponentsThatHandleThem) {
    SceneObject& tree = Tree(world(), "Oak", {0, 0, 0});
    auto& enters = tree.Attach<EnterCounter>();
    FixedStep();
    EXPECT_EQ(enters.enters, 1);  // the crown touches its own trunk: one pair like any other
    EXPECT_TRUE(enters.mayHandleVolumeStay());
    FixedStep();
    // The first stay reached the default OnVolumeStay, which marks the component: no more.
    EXPECT_FALSE(enters.mayHandleVolumeStay());

    for (int i = 0; i < 3; ++i) FixedStep();  // the pair has gone quiet

    // A handler added to either object of a quiet pair hears its stays from the next step,
    // every step, though the pair never changes.
    auto& stays = world().Find("Oak/OakCrown")->Attach<StayCounter>();
    FixedStep();
    EXPECT_EQ(stays.stays, 1);
    for (int i = 0; i < 50; ++i) FixedStep();
    EXPECT_EQ(stays.stays, 51);
    EXPECT_EQ(enters.enters, 1);
}

// A stay handler that acts only for colliders under a "Body" object: stays from others
// are not handed to it, and the choice is made again when the hierarchy changes.
TEST_F(Triggers, StaysGoOnlyFromCollidersTheHandlerAccepts) {
    struct BodyStays : engine::Component {
        void OnVolumeStay(Collider& other) override { heard.push_back(other.sceneObject().name()); }
        bool MayHandleVolumeStayFrom(const Collider& other) const override {
            const engine::Transform* parent = other.transform().parent();
            return parent && parent->sceneObject().name() == "Body";
        }
        std::vector<std::string> heard;
    };
    SceneObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f);
    zone.FindComponent<Collider>()->SetIsTrigger(true);
    auto& handler = zone.Attach<BodyStays>();
    SceneObject& body = world().CreateObject("Body");
    Sphere("Paw", {0.5f, 0, 0}, 0.5f).transform().Reparent(&body.transform());
    SceneObject& stone = Sphere("Stone", {-0.5f, 0, 0}, 0.5f);
    FixedStep();  // enters
    for (int i = 0; i < 5; ++i) FixedStep();
    EXPECT_EQ(handler.heard, std::vector<std::string>(5, "Paw"));
    handler.heard.clear();

    stone.transform().Reparent(&body.transform());
    for (int i = 0; i < 3; ++i) FixedStep();
    EXPECT_EQ(handler.heard, (std::vector<std::string>{"Paw", "Stone", "Paw", "Stone", "Paw", "Stone"}));
}

// A stay handler added from another object's stay callback, to an object that had none:
// it hears the stays from the moment it exists, whether its side of the pair comes before
// the callback's side (from the next step) or after it (in the same step).
TEST_F(Triggers, AStayHandlerAddedDuringStaysHearsThem) {
    struct Adder : engine::Component {
        void OnVolumeStay(Collider& other) override {
            SceneObject& o = other.sceneObject();
            if (!o.FindComponent<StayCounter>()) o.Attach<StayCounter>();
        }
    };
    SceneObject& early = Sphere("Early", {0, 0, 0}, 1.0f);  // its collider's key comes first
    SceneObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    zone.FindComponent<Collider>()->SetIsTrigger(true);
    zone.Attach<Adder>();
    SceneObject& late = Sphere("Late", {0, 0, 0}, 1.0f);
    ASSERT_LT(early.FindComponent<Collider>()->instanceId(), zone.FindComponent<Collider>()->instanceId());
    ASSERT_LT(zone.FindComponent<Collider>()->instanceId(), late.FindComponent<Collider>()->instanceId());
    FixedStep();  // enters
    FixedStep();  // the first stays: both counters are added
    ASSERT_NE(early.FindComponent<StayCounter>(), nullptr);
    ASSERT_NE(late.FindComponent<StayCounter>(), nullptr);
    EXPECT_EQ(early.FindComponent<StayCounter>()->stays, 0);
    EXPECT_EQ(late.FindComponent<StayCounter>()->stays, 1);
    for (int i = 0; i < 5; ++i) FixedStep();
    EXPECT_EQ(early.FindComponent<StayCounter>()->stays, 5);
    EXPECT_EQ(late.FindComponent<StayCounter>()->stays, 6);
}

TEST_F(Triggers, AQuietPairStillEndsSilentlyOrWithAnExit) {
    // Enters and exits only: the pairs of these trees have no stay handler and go quiet.
    struct EdgeLog : TriggerLog {
        using TriggerLog::TriggerLog;
        void OnVolumeStay(Collider& other) override { engine::Component::OnVolumeStay(other); }
    };
    SceneObject& oak = Tree(world(), "Oak", {0, 0, 0});
    SceneObject& elm = Tree(world(), "Elm", {30, 0, 0});
    oak.Attach<EdgeLog>(log_);
    for (int i = 0; i < 5; ++i) FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Oak enter OakCrown"}));
    elm.transform().SetPosition({2, 0, 0});  // moving it makes it no longer still: tested again
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Oak enter ElmCrown"}));
    for (int i = 0; i < 5; ++i) FixedStep();
    EXPECT_TRUE(TakeLog().empty());
    // Disabling a collider of a quiet pair while it overlaps reports no exit ...
    Collider& elmCrown = *world().Find("Elm/ElmCrown")->FindComponent<Collider>();
    elmCrown.SetEnabled(false);
    FixedStep();
    EXPECT_TRUE(TakeLog().empty());
    // ... enabling it where it still overlaps a new enter, and moving it away an exit.
    elmCrown.SetEnabled(true);
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Oak enter ElmCrown"}));
    elm.transform().SetPosition({30, 0, 0});
    FixedStep();
    EXPECT_EQ(TakeLog(), (Lines{"Oak exit ElmCrown"}));
}

// Two still trees whose crowns meet once one of them is moved: the moved tree is tested
// again and the new pairs report like any other, then go quiet again.
TEST_F(Triggers, MovingAStillTreeIntoAnotherReportsItsNewPairs) {
    SceneObject& oak = Tree(world(), "Oak", {0, 0, 0});
    SceneObject& elm = Tree(world(), "Elm", {20, 0, 0});
    auto& oakStays = oak.Attach<StayCounter>();
    for (int i = 0; i < 3; ++i) FixedStep();
    const int before = oakStays.stays;
    world().Find("Oak/OakCrown")->Attach<TriggerLog>(log_);
    elm.transform().SetPosition({3.5f, 0, 0});  // the crowns overlap; the trunks stay apart
    FixedStep();
    Lines lines = TakeLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OakCrown enter ElmCrown"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OakCrown stay Oak"), 1);
    FixedStep();
    lines = TakeLog();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"OakCrown stay ElmCrown", "OakCrown stay Oak"}));
    EXPECT_EQ(oakStays.stays, before + 2);  // its own crown only: the elm's crown does not touch the trunk
    elm.transform().SetPosition({20, 0, 0});
    FixedStep();
    lines = TakeLog();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"OakCrown exit ElmCrown", "OakCrown stay Oak"}));
}

}  // namespace
}  // namespace physics_test
