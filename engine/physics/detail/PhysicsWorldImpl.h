#pragma once

// Private to engine/physics: the Bullet collision world behind PhysicsWorld.

#include <array>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerSet.h"
#include "engine/physics/TriggerQuery.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/TriggerTracker.h"

namespace engine {
class World;
}

namespace engine::detail {

inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Neither the component nor its object is waiting to be destroyed: destroyed things are no
// longer found by any lookup, queries included.
inline bool IsLive(const Collider& c) { return !c.destroyPending() && !c.sceneObject().destroyPending(); }

// Colliders are kinematic: there are no rigid bodies and no simulation, only a Bullet
// collision world used for queries, controller sweeps and trigger overlaps. No pair cache
// is kept (the broadphase tree is all the queries need); AABBs are updated one by one when
// an object moves.
struct PhysicsWorldImpl final : TransformWatcher {
    explicit PhysicsWorldImpl(World& world);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    World& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase;
    btCollisionWorld collisionWorld;

    std::vector<Collider*> colliders;  // registered (enabled, active), in registration order
    std::vector<SyncedPose> poses;     // one per collider, same index
    std::vector<Collider*> triggers;   // the registered triggers among them
    // The transforms of registered colliders tell this world when they change: only those
    // are synchronised, so still colliders cost nothing per frame.
    struct Watched {
        Transform* transform = nullptr;  // null: a free entry (or one freed while queued)
        std::vector<Collider*> colliders;
        bool queued = false;  // in `changed`
    };
    std::vector<Watched> watched;
    std::vector<int> freeWatched;
    std::vector<int> changed;                  // entries whose transform changed since the last synchronisation
    std::array<LayerSet, kLayerCount> matrix;  // bit b of matrix[a]: layers a and b collide
    bool queriesSeeVolumes = true;
    bool syncBeforeQueries = false;
    // Broadphase tree upkeep: Bullet only rebalances its tree while finding pairs, which
    // this world never does; see Maintain().
    int treeInsertions = 0;  // since the last rebuild
    int treeUpdates = 0;     // leaves put back into a tree since the last rebalancing
    // Rebalancing reorders the trees, and with them the nearby leaves: moved leaves are
    // rebalanced in batches of this many (Bullet's insertions keep a tree fit meanwhile).
    static constexpr int kRebalanceBatch = 32;
    TriggerTracker triggerTracker;

    // Query scratch, reused so that queries do not allocate once warm.
    struct RayEntry {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<RayEntry> rayEntries;
    std::vector<RayHit> hitScratch;
    std::vector<Collider*> colliderScratch;
    std::unique_ptr<btBoxShape> overlapBox;  // unit box, margin 0, scaled per query
    btCollisionObject overlapObject;

    static ColliderBody& BodyOf(Collider& c) { return *c.body_; }
    static const ColliderBody& BodyOf(const Collider& c) { return *c.body_; }
    static bool IsTrigger(const Collider& c) { return c.isTrigger_ && !c.isController_; }
    static bool IsController(const Collider& c) { return c.isController_; }
    static bool Registered(const Collider& c) { return c.physics_ != nullptr; }

    // Whether a collider is in the Bullet world and not being destroyed.
    static bool Eligible(const Collider& c) { return c.physics_ && c.body_ && c.body_->inBullet && IsLive(c); }

    bool Collide(int layerA, int layerB) const { return (matrix[layerA] & LayerBit(layerB)) != 0; }
    bool HitTriggers(TriggerQuery q) const;

    // Builds (or rebuilds) the collider's shape for its object's current scale and puts it
    // in the Bullet world at its object's current pose.
    void Insert(Collider& c);
    void TakeOut(Collider& c);
    // Colliders whose box is longer than this on some axis live in a broadphase tree of
    // their own (see SortIntoTree).
    static constexpr btScalar kHugeSize = 24;
    static bool Huge(const btVector3& lo, const btVector3& hi);
    void SortIntoTree(ColliderBody& b);
    // Follows the object's pose: updates the collision object and its AABB when the pose
    // changed (and rebuilds the shape when the scale changed). `force` updates regardless.
    void Sync(Collider& c, bool force = false);
    void SyncAt(std::size_t index, bool force);
    // updateSingleAabb, counting a change of the trees. Returns whether the trees changed
    // (a leaf whose grown box still holds its collider's stays where it is).
    bool UpdateLeaf(ColliderBody& b);
    // Synchronises the colliders whose transforms changed.
    void SyncAll();
    void Watch(Collider& c);
    void Unwatch(Collider& c);
    void TransformChanged(Transform& transform, int cookie) override;
    // Keeps the broadphase tree fit for queries: a full rebuild after many insertions (a
    // scene load; checked before every query), and a little incremental rebalancing after
    // leaves moved (checked at every synchronisation).
    void Maintain();
    // Before a query: synchronise if asked to, and rebuild the tree after a scene load.
    void PrepareQuery() {
        if (syncBeforeQueries) {
            SyncAll();
        } else if (NeedsRebuild()) {
            Maintain();
        }
    }
    bool NeedsRebuild() const { return treeInsertions > 16 && treeInsertions * 4 > broadphase.m_sets[0].m_leaves; }

    // Counts changes to the broadphase trees (leaves added, removed, moved within them,
    // rebalanced); a leaf whose box still holds its collider's is unchanged.
    std::uint64_t treeChanges = 0;
    // A leaf with this box goes into or out of a tree. Bullet inserts and removes a leaf
    // without changing the order of the others, so the nearby leaves stay as they are
    // unless the box reaches into their region.
    void LeafChanged(const btDbvtVolume& volume);
    void LeafLeaving(const ColliderBody& b);  // before its collision object leaves the world
    // The trees were rebuilt or rebalanced: the order of their leaves may have changed.
    void TreesReshaped();
    // The leaves of both trees around the latest short query, in ForEachLeaf's order, while
    // no change of the trees reaches into their region: the squirrel's probes, sweeps and
    // rays of several steps fall in one region and share a single walk.
    struct NearbyLeaves {
        btDbvtVolume region = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));
        bool valid = false;  // no change to the trees since reached into the region
        std::vector<const btDbvtNode*> leaves;
    };
    NearbyLeaves nearby;
    static constexpr btScalar kNearbyMargin = 2;
    // ForEachLeaf for a short query's box, through `nearby`.
    template <class Visit>
    void ForEachNearbyLeaf(const btVector3& lo, const btVector3& hi, Visit&& visit) {
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        if (!nearby.valid || !nearby.region.Contain(box)) {
            const btVector3 margin(kNearbyMargin, kNearbyMargin, kNearbyMargin);
            nearby.region = btDbvtVolume::FromMM(lo - margin, hi + margin);
            nearby.valid = true;
            nearby.leaves.clear();
            ForEachLeafNode(nearby.region.Mins(), nearby.region.Maxs(),
                            [this](const btDbvtNode* leaf) { nearby.leaves.push_back(leaf); });
        }
        // Every ancestor of a leaf holds its box: the leaves that meet `box`, in order, are
        // those ForEachLeaf would visit.
        for (const btDbvtNode* leaf : nearby.leaves) {
            if (Intersect(leaf->volume, box)) visit(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
    }

    // Hands the callback every broadphase leaf the segment, grown by `extent` on each axis,
    // may touch (a superset of those it crosses; the callback tests exactly). Short rays see
    // the leaves in ForEachLeaf's order; a caller whose result does not depend on the order
    // (`anyOrder`) has rays up to kMediumRay walked the same way.
    static constexpr btScalar kShortRay = 4;
    static constexpr btScalar kMediumRay = 8;
    void WalkRay(const btVector3& from, const btVector3& to, const btVector3& extent, btBroadphaseRayCallback& callback,
                 bool anyOrder = false);
    // btCollisionWorld::contactTest, the same pair tests in the same order, with the
    // broadphase walked by ForEachLeaf.
    void ContactTest(btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback);
    // Hands `visit(const btBroadphaseProxy*)` the leaves of both broadphase trees whose boxes
    // overlap [lo, hi], in the order of Bullet's own box walk (btDbvt::collideTV, second
    // child first), testing children before stacking them and keeping the stack on the
    // call stack while it fits.
    template <class Visit>
    void ForEachLeaf(const btVector3& lo, const btVector3& hi, Visit&& visit) {
        ForEachLeafNode(lo, hi,
                        [&](const btDbvtNode* leaf) { visit(static_cast<const btBroadphaseProxy*>(leaf->data)); });
    }
    template <class Visit>
    void ForEachLeafNode(const btVector3& lo, const btVector3& hi, Visit&& visit) {
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        constexpr int kInline = 64;
        const btDbvtNode* inlineStack[kInline];
        std::vector<const btDbvtNode*> deep;  // only for trees deeper than the inline stack
        for (btDbvt& tree : broadphase.m_sets) {
            const btDbvtNode* root = tree.m_root;
            if (!root || !Intersect(root->volume, box)) continue;
            int size = 0;
            inlineStack[size++] = root;
            while (size > 0 || !deep.empty()) {
                const btDbvtNode* n;
                if (!deep.empty()) {
                    n = deep.back();
                    deep.pop_back();
                } else {
                    n = inlineStack[--size];
                }
                while (n && n->isinternal()) {
                    const btDbvtNode* first = n->childs[0];
                    const btDbvtNode* second = n->childs[1];
                    const bool takeFirst = Intersect(first->volume, box);
                    const bool takeSecond = Intersect(second->volume, box);
                    if (takeFirst && takeSecond) {
                        if (size < kInline && deep.empty()) {
                            inlineStack[size++] = first;
                        } else {
                            deep.push_back(first);
                        }
                        n = second;
                    } else {
                        n = takeSecond ? second : (takeFirst ? first : nullptr);
                    }
                }
                if (n) visit(n);
            }
        }
    }
    // Clips a ray to the broadphase's bounds. Returns false when the ray misses them;
    // otherwise `reach` is the length to test (at most maxDistance).
    bool ClipRay(const Vector3& origin, const Vector3& unitDirection, float maxDistance, float& reach) const;
    // ClipRay's full computation, for every ray (ClipRay gives the same result and skips it
    // for rays well inside the bounds).
    bool ClipRayToBounds(const Vector3& origin, const Vector3& unitDirection, float maxDistance, float& reach) const;
    // The broadphase's bounds, as of `boundsAt` (treeChanges): they change only with the trees.
    mutable btVector3 boundsLo{0, 0, 0}, boundsHi{0, 0, 0};
    mutable std::uint64_t boundsAt = ~std::uint64_t{0};
    // No bound's coordinate reaches kModestBounds.
    static constexpr btScalar kModestBounds = 1.0e5f;
    mutable bool boundsModest = false;
    bool Within(const Vector3& p) const {
        return p.x >= boundsLo.x() && p.x <= boundsHi.x() && p.y >= boundsLo.y() && p.y <= boundsHi.y() &&
               p.z >= boundsLo.z() && p.z <= boundsHi.z();
    }
};

}  // namespace engine::detail
