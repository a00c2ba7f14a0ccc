// The physics world's own walk of the broadphase trees against Bullet's: the same leaves in
// the same order for every box, with small and huge colliders, after moves and removals.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "tests/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

class BroadphaseWalk : public PhysicsScene {};

struct Record final : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*> leaves;
    bool process(const btBroadphaseProxy* proxy) override {
        leaves.push_back(proxy);
        return true;
    }
};

TEST_F(BroadphaseWalk, VisitsTheLeavesBulletVisitsInItsOrder) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> across(-60, 60), size(0.2f, 4), height(0, 10);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 600; ++i) {
        objects.push_back(
            &Box("B" + std::to_string(i), {across(rng), height(rng), across(rng)}, {size(rng), size(rng), size(rng)}));
    }
    Box("Huge", {0, -1, 0}, {150, 1, 150});  // in the second tree
    Step();
    engine::detail::PhysicsWorldImpl& impl = physics().impl();
    auto compare = [&](int round) {
        for (int q = 0; q < 200; ++q) {
            const btVector3 lo(across(rng), height(rng) - 2, across(rng));
            const float s = q % 10 == 0 ? 40.0f : 3.0f;
            const btVector3 hi = lo + btVector3(size(rng) * s, size(rng) * s, size(rng) * s);
            Record bullet;
            impl.broadphase.aabbTest(lo, hi, bullet);
            std::vector<const btBroadphaseProxy*> ours;
            impl.ForEachLeaf(lo, hi, [&](const btBroadphaseProxy* p) { ours.push_back(p); });
            ASSERT_EQ(ours, bullet.leaves) << "round " << round << ", box " << q;
        }
    };
    compare(0);
    // Moved leaves reshape the tree incrementally; removed ones leave holes.
    for (int round = 1; round <= 3; ++round) {
        for (std::size_t i = 0; i < objects.size(); i += 3) {
            objects[i]->transform().SetPosition({across(rng), height(rng), across(rng)});
        }
        world().DestroyImmediate(*objects.back());
        objects.pop_back();
        Step();
        compare(round);
    }
}

// A leaf grows ahead of its collider's motion: a small move keeps it where it is, and then
// the trees, and what queries gathered from them, stay valid.
TEST_F(BroadphaseWalk, ASmallMoveWithinTheGrownBoxLeavesTheTreesAsTheyWere) {
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        boxes.push_back(&Box("B" + std::to_string(i), {static_cast<float>(i % 8) * 3, 0, static_cast<float>(i / 8) * 3},
                             {1, 1, 1}));
    }
    Step();
    engine::detail::PhysicsWorldImpl& impl = physics().impl();
    SceneObject& moving = *boxes[10];
    const Vector3 start = moving.transform().position();
    // The first move grows the leaf ahead of the motion.
    moving.transform().SetPosition(start + Vector3(0.3f, 0, 0));
    Step();
    const std::uint64_t before = impl.treeChanges;
    for (int i = 1; i <= 5; ++i) {
        moving.transform().SetPosition(start + Vector3(0.3f + 0.01f * static_cast<float>(i), 0, 0));
        Step();
        EXPECT_EQ(impl.treeChanges, before) << "move " << i;
    }
    // Between the other boxes, beyond what the leaf grew by.
    moving.transform().SetPosition(start + Vector3(1.5f, 0, 1.5f));
    Step();
    EXPECT_GT(impl.treeChanges, before);
    std::vector<const btBroadphaseProxy*> found;
    const btVector3 at(start.x + 1.5f, 0, start.z + 1.5f);
    impl.ForEachLeaf(at - btVector3(0.1f, 0.1f, 0.1f), at + btVector3(0.1f, 0.1f, 0.1f),
                     [&](const btBroadphaseProxy* p) { found.push_back(p); });
    EXPECT_EQ(found.size(), 1u);
}

// Changes of the trees far from the leaves gathered around a query keep them, and they stay
// those ForEachLeaf visits, in its order; a change reaching into their region drops them.
TEST_F(BroadphaseWalk, NearbyLeavesOutliveFarChangesAndStayInTheWalksOrder) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> near(-4, 4), far(30, 80), size(0.3f, 2);
    for (int i = 0; i < 30; ++i) Box("Near" + std::to_string(i), {near(rng), near(rng), near(rng)}, {1, 1, 1});
    std::vector<SceneObject*> distant;
    for (int i = 0; i < 200; ++i) {
        distant.push_back(&Box("Far" + std::to_string(i), {far(rng), near(rng), far(rng)}, {1, 1, 1}));
    }
    Box("Huge", {0, -6, 0}, {300, 1, 300});
    Step();
    engine::detail::PhysicsWorldImpl& impl = physics().impl();
    auto compare = [&](int round) {
        for (int q = 0; q < 50; ++q) {
            const btVector3 lo(near(rng) * 0.25f, near(rng) * 0.25f, near(rng) * 0.25f);
            const btVector3 hi = lo + btVector3(size(rng), size(rng), size(rng));
            std::vector<const btBroadphaseProxy*> walk, nearby;
            impl.ForEachLeaf(lo, hi, [&](const btBroadphaseProxy* p) { walk.push_back(p); });
            impl.ForEachNearbyLeaf(lo, hi, [&](const btBroadphaseProxy* p) { nearby.push_back(p); });
            ASSERT_EQ(nearby, walk) << "round " << round << ", box " << q;
        }
    };
    const btVector3 centre(0, 0, 0);
    impl.ForEachNearbyLeaf(centre, centre, [](const btBroadphaseProxy*) {});
    compare(0);
    // Far boxes move well beyond their grown boxes and far ones leave: fewer moves in all
    // than one rebalancing batch, which reorders the trees.
    for (int round = 1; round <= 10; ++round) {
        for (int i = 0; i < 2; ++i) {
            distant[static_cast<std::size_t>(round * 2 + i)]->transform().SetPosition({far(rng), near(rng), far(rng)});
        }
        world().DestroyImmediate(*distant.back());
        distant.pop_back();
        Step();
        EXPECT_TRUE(impl.nearby.valid) << "round " << round;
        compare(round);
    }
    // A new collider far away is rebalanced at once; the leaves gathered again are right.
    Box("Late", {far(rng), near(rng), far(rng)}, {1, 1, 1});
    Step();
    compare(11);
    impl.ForEachNearbyLeaf(centre, centre, [](const btBroadphaseProxy*) {});
    ASSERT_TRUE(impl.nearby.valid);
    distant.front()->transform().SetPosition({1, 0, 1});
    Step();
    EXPECT_FALSE(impl.nearby.valid);
    compare(12);
}

// Moves of every kind leave a collider's broadphase entry (its proxy's box, its leaf, the
// trees' order) as Bullet's own update of that collider makes them: updating it again with
// Bullet changes nothing.
// One move of a collider's object in the tables below: a shift and a turn about the vertical.
struct Move {
    const char* what;
    Vector3 offset;
    float turnDegrees;
};

TEST_F(BroadphaseWalk, AMovedCollidersEntryIsWhatBulletsOwnUpdateMakesOfIt) {
    for (int i = 0; i < 40; ++i) {
        Box("B" + std::to_string(i), {static_cast<float>(i % 8) * 3, 0, static_cast<float>(i / 8) * 3}, {1, 1, 1});
    }
    SceneObject& small = Box("Small", {4, 0, 4}, {0.6f, 1.2f, 0.4f});
    Box("Huge", {0, -1, 0}, {150, 1, 150});  // in the second tree
    Step();
    engine::detail::PhysicsWorldImpl& impl = physics().impl();
    const Move moves[] = {
        {"a first shift grows the leaf", {0.3f, 0, 0}, 0},
        {"a tiny shift inside the grown leaf", {0.02f, 0, 0}, 0},
        {"back inside the grown leaf", {-0.05f, 0.01f, 0}, 0},
        {"a turn in place", {0, 0, 0}, 10},
        {"a turn that widens the box", {0, 0, 0}, 35},
        {"a shift past the grown leaf", {1.4f, 0, 1.4f}, 0},
        {"a teleport far away", {40, 3, -30}, 0},
    };
    const btVector3 everywhere(1000, 1000, 1000);
    auto order = [&] {
        std::vector<const btBroadphaseProxy*> leaves;
        impl.ForEachLeaf(-everywhere, everywhere, [&](const btBroadphaseProxy* p) { leaves.push_back(p); });
        return leaves;
    };
    for (const Move& m : moves) {
        engine::Transform& t = small.transform();
        t.SetPosition(t.position() + m.offset);
        t.SetRotation(engine::Quat::AngleAxis(m.turnDegrees, engine::Vec3::up) * t.rotation());
        Step();
        auto& object = impl.BodyOf(*small.FindComponent<engine::BoxCollider>()).object;
        const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
        ASSERT_NE(proxy, nullptr) << m.what;
        const btVector3 boxLo = proxy->m_aabbMin, boxHi = proxy->m_aabbMax;
        const btVector3 leafLo = proxy->leaf->volume.Mins(), leafHi = proxy->leaf->volume.Maxs();
        const std::vector<const btBroadphaseProxy*> leaves = order();
        impl.collisionWorld.updateSingleAabb(&object);
        EXPECT_EQ(proxy->m_aabbMin, boxLo) << m.what;
        EXPECT_EQ(proxy->m_aabbMax, boxHi) << m.what;
        EXPECT_EQ(proxy->leaf->volume.Mins(), leafLo) << m.what;
        EXPECT_EQ(proxy->leaf->volume.Maxs(), leafHi) << m.what;
        EXPECT_EQ(order(), leaves) << m.what;
    }
}

// A collider off its object's centre keeps the pose btTransform(rotation, position) * offset
// gives, to the bit, through moves with and without turns.
TEST_F(BroadphaseWalk, AnOffCentreCollidersPoseFollowsTurnsAndShiftsExactly) {
    SceneObject& o = world().CreateObject("OffCentre");
    o.transform().SetPose({2, 1, 3}, engine::Quat::Euler(10, 20, 30));
    auto& box = o.Attach<engine::BoxCollider>(Vector3(0.7f, -0.3f, 1.1f), Vector3(0.5f, 0.8f, 0.4f));
    Step();
    engine::detail::PhysicsWorldImpl& impl = physics().impl();
    const Move moves[] = {
        {"a shift", {0.3f, 0.1f, -0.2f}, 0},
        {"a turn", {0, 0, 0}, 25},
        {"a shift after the turn", {-1.7f, 0, 0.9f}, 0},
        {"a turn and a shift", {0.05f, 0, 0.05f}, -40},
        {"a second shift", {0.01f, 0.02f, 0.03f}, 0},
    };
    for (const Move& m : moves) {
        engine::Transform& t = o.transform();
        t.SetPose(t.position() + m.offset, engine::Quat::AngleAxis(m.turnDegrees, engine::Vec3::up) * t.rotation());
        Step();
        const Quaternion q = t.rotation();
        const Vector3 p = t.position();
        const btTransform expected = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)) *
                                     btTransform(btQuaternion::getIdentity(), btVector3(0.7f, -0.3f, 1.1f));
        const btTransform& actual = impl.BodyOf(box).object.getWorldTransform();
        EXPECT_EQ(actual.getOrigin(), expected.getOrigin()) << m.what;
        for (int row = 0; row < 3; ++row) EXPECT_EQ(actual.getBasis()[row], expected.getBasis()[row]) << m.what;
    }
}

}  // namespace
}  // namespace physics_test
