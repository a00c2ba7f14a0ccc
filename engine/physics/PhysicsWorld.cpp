#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/World.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/BoxTriangle.h"
#include "engine/physics/detail/Heightfield.h"
#include "engine/physics/detail/RayShapes.h"

namespace engine {
namespace detail {
namespace {

// Rays longer than this are cut here even when the world's bounds are larger.
constexpr float kMaxRayLength = 1.0e6f;

bool Accepts(const btBroadphaseProxy* proxy, LayerSet mask, bool hitTriggers) {
    const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!c || !LayerInMask(c->sceneObject().layer(), mask)) return false;
    if (!hitTriggers && PhysicsWorldImpl::IsTrigger(*c)) return false;
    return IsLive(*c);
}

// Collects the nearest hit.
struct ClosestSink {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};

    // The limit shrinks with each nearer hit, which lets the traversal discard farther candidates.
    // After a hit at 0.4, a later one at 0.7 changes nothing.
    btScalar limit() const { return fraction; }
    void Add(const btCollisionObject* o, btScalar f, const btVector3& n) {
        // The first hit is taken whatever its fraction, so one exactly at the ray's end (1) still
        // counts. On a tie the earlier object stays.
        if (object && f >= fraction) return;
        object = o;
        fraction = f;
        normal = n;
    }
};

// Keeps the nearest hit of every collider. Objects are tested one after the other, so the
// entry of the current object is always the last one.
struct AllSink {
    std::vector<PhysicsWorldImpl::RayEntry>& out;

    // The limit stays at the full ray, because a hit on one collider must not hide the colliders
    // behind it.
    btScalar limit() const { return 1; }
    void Add(const btCollisionObject* o, btScalar f, const btVector3& n) {
        // A mesh can report several triangles for one ray. They arrive in a row, so comparing with
        // the last entry is enough to keep one hit per object: fractions 0.6, 0.3 and 0.5 leave a
        // single entry at 0.3.
        if (!out.empty() && out.back().object == o) {
            if (f < out.back().fraction) out.back() = {o, f, n};
        } else {
            out.push_back({o, f, n});
        }
    }
};

// Bullet's ray test of one concave object (terrain, mesh), forwarding hits to a sink.
template <class Sink>
struct SinkBridge final : btCollisionWorld::RayResultCallback {
    explicit SinkBridge(Sink& s) : sink(s) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Sinks store world-space normals, so a normal given in the object's frame is turned by
        // the object's rotation first.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        sink.Add(r.m_collisionObject, r.m_hitFraction, n);
        // Bullet skips triangles beyond m_closestHitFraction, so copying the sink's limit decides
        // how much is pruned: everything behind the nearest hit for ClosestSink, nothing within
        // the ray for AllSink.
        m_closestHitFraction = sink.limit();
        return m_closestHitFraction;
    }
    Sink& sink;
};

// Walks the broadphase along the ray and tests every accepted object: primitives exactly
// (RayShape), everything else with Bullet's own ray test.
template <class Sink>
struct RayTraversal final : btBroadphaseRayCallback {
    RayTraversal(const btVector3& from, const btVector3& to, LayerSet mask, bool hitTriggers, Sink& sink)
        : from_(from), to_(to), mask_(mask), hitTriggers_(hitTriggers), sink_(sink) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Accepts(proxy, mask_, hitTriggers_)) return true;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        btScalar fraction = 0;
        btVector3 normal;
        if (const ColliderShape& cs = PhysicsWorldImpl::BodyOf(*ColliderOf(object)).shape; cs.heightfield) {
            // Terrain: grid space is shape space shifted by the centring offset.
            const btVector3& shift = cs.offset.getOrigin();
            // The ray is moved into the terrain's frame rather than the terrain into the world's.
            // The pose only rotates and translates, so a fraction found there holds for the world
            // ray too, and only the normal has to be turned back.
            if (RayHeightfield(*cs.heightfield, cs.heightfieldCell, pose.invXform(from_) + shift,
                               pose.invXform(to_) + shift, sink_.limit(), fraction, normal)) {
                sink_.Add(object, fraction, pose.getBasis() * normal);
            }
            return true;
        }
        switch (RayShape(shape, pose.invXform(from_), pose.invXform(to_), fraction, normal)) {
            case RayShapeResult::Hit:
                // RayShape is not given the current limit, so a hit behind the nearest one so far
                // is dropped here.
                if (fraction <= sink_.limit()) sink_.Add(object, fraction, pose.getBasis() * normal);
                break;
            case RayShapeResult::Miss: break;
            case RayShapeResult::NotPrimitive: {
                SinkBridge<Sink> bridge(sink_);
                // The bridge starts from what the sink already has; with Bullet's default of 1 it
                // would also report triangles behind an earlier object's hit.
                bridge.m_closestHitFraction = sink_.limit();
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                                btTransform(btQuaternion::getIdentity(), to_),
                                                const_cast<btCollisionObject*>(object), &shape, pose, bridge);
                break;
            }
        }
        return true;
    }

private:
    btVector3 from_, to_;
    LayerSet mask_;
    bool hitTriggers_;
    Sink& sink_;
};

template <class Sink>
void TraceRay(PhysicsWorldImpl& impl, const btVector3& from, const btVector3& to, LayerSet mask, bool hitTriggers,
              Sink& sink) {
    RayTraversal<Sink> traversal(from, to, mask, hitTriggers, sink);
    // All hits are sorted afterwards: their order of discovery does not matter.
    impl.WalkRay(from, to, btVector3(0, 0, 0), traversal, std::is_same_v<Sink, AllSink>);
}

// Whether a pair test found the two shapes touching or overlapping (Bullet also reports
// near misses within its contact threshold).
struct Touching final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A positive distance is a gap between the shapes and zero is exact contact. A near miss
        // at 0.01 therefore does not count, while 0 and -0.2 do.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};

// Stops looking once one triangle touches the box.
struct BoxTriangles final : btTriangleCallback {
    btTransform toBox;  // from the concave shape's frame to the box's
    btVector3 half;
    bool touching = false;
    void processTriangle(btVector3* triangle, int, int) override {
        // The callback returns nothing and so cannot end Bullet's walk; the remaining triangles
        // are still delivered but cost only this test.
        if (touching) return;
        const btVector3 v[3] = {toBox(triangle[0]), toBox(triangle[1]), toBox(triangle[2])};
        touching = BoxTriangleOverlap(half, v);
    }
};

// The colliders the query box touches, from the broadphase boxes that overlap its own:
// convex shapes by a Bullet pair test, terrains and meshes triangle by triangle.
struct OverlapTraversal final : btBroadphaseAabbCallback {
    OverlapTraversal(PhysicsWorldImpl& impl, const btTransform& box, const btVector3& half, LayerSet mask,
                     bool hitTriggers, std::vector<Collider*>& out)
        : impl_(impl), box_(box), half_(half), mask_(mask), hitTriggers_(hitTriggers), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Accepts(proxy, mask_, hitTriggers_)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        bool touching = false;
        if (shape->isConcave()) {
            const btTransform& pose = object->getWorldTransform();
            BoxTriangles cb;
            // Reads right to left: a triangle goes from the shape's frame to the world and from
            // there into the box's frame, where the box is axis-aligned around the origin and half
            // describes it fully.
            cb.toBox = box_.inverse() * pose;
            cb.half = half_;
            // The box's bounds in the shape's frame.
            btTransform toShape = pose.inverse() * box_;
            btVector3 lo, hi;
            // overlapBox must already carry the query's size as its scaling; CollectOverlaps sets
            // it before the walk starts.
            impl_.overlapBox->getAabb(toShape, lo, hi);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&cb, lo, hi);
            touching = cb.touching;
        } else {
            Touching cb;
            // overlapObject stands for the query box and needs its transform set beforehand, as
            // CollectOverlaps does. It is never added to the world, so it cannot turn up as a
            // result.
            impl_.collisionWorld.contactPairTest(&impl_.overlapObject, object, cb);
            touching = cb.touching;
        }
        if (touching) out_.push_back(ColliderOf(object));
        return true;
    }

private:
    PhysicsWorldImpl& impl_;
    btTransform box_;
    btVector3 half_;
    LayerSet mask_;
    bool hitTriggers_;
    std::vector<Collider*>& out_;
};

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(World& w)
    : world(w),
      dispatcher(&configuration),
      broadphase(&pairCache),
      collisionWorld(&dispatcher, &broadphase, &configuration) {
    matrix.fill(kAllLayers);
    // Moving a proxy looks for new pairs at once unless deferred; there is no pair cache.
    broadphase.m_deferedcollide = true;
    // A moved leaf grows ahead of the motion by half its size: a collider moving a little
    // every frame is put back into the tree every few frames instead of every frame.
    broadphase.m_prediction = 0.5f;
    // Boxes are refreshed one at a time by SyncAt when a collider moves, so Bullet need not
    // recompute those of still objects.
    collisionWorld.setForceUpdateAllAabbs(false);
    // Half extents of 1 make the local scaling equal to the half extents a query asks for: scaling
    // (2, 3, 4) gives a box of half extents (2, 3, 4). One shape can thus serve every overlap
    // query without an allocation.
    overlapBox = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    overlapBox->setMargin(0);
    overlapObject.setCollisionShape(overlapBox.get());
}

// Colliders and transforms can outlive the world, so both are cut loose here. A transform watched
// by someone else by now is left alone, and resetting the indices lets a collider be registered
// again later.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (Watched& w : watched) {
        if (w.transform && w.transform->watcher() == this) w.transform->SetWatcher(nullptr);
    }
    for (Collider* c : colliders) {
        ColliderBody& b = BodyOf(*c);
        if (b.inBullet) collisionWorld.removeCollisionObject(&b.object);
        b.inBullet = false;
        b.index = -1;
        b.triggerIndex = -1;
        c->physics_ = nullptr;
    }
}

bool PhysicsWorldImpl::HitTriggers(TriggerQuery q) const {
    switch (q) {
        case TriggerQuery::Ignore: return false;
        case TriggerQuery::Collide: return true;
        case TriggerQuery::UseGlobal: break;
    }
    return queriesSeeVolumes;
}

namespace {

// The collision object's pose, as btTransform(rotation, position) * offset computes it. The
// turned offset is kept: a move without a turn keeps the basis and adds the new position.
void PlaceAt(ColliderBody& b, const SyncedPose& p) {
    const btMatrix3x3 turn(b.shape.upright ? btQuaternion::getIdentity() : ToBt(p.rotation));
    b.turnedOffset = b.shape.offset.getOrigin().dot3(turn[0], turn[1], turn[2]);
    b.object.setWorldTransform(btTransform(turn * b.shape.offset.getBasis(), b.turnedOffset + ToBt(p.position)));
}

void ShiftTo(ColliderBody& b, const SyncedPose& p) {
    btTransform pose = b.object.getWorldTransform();
    pose.setOrigin(b.turnedOffset + ToBt(p.position));
    b.object.setWorldTransform(pose);
}

}  // namespace

void PhysicsWorldImpl::WalkRay(const btVector3& from, const btVector3& to, const btVector3& extent,
                               btBroadphaseRayCallback& callback, bool anyOrder) {
    btVector3 lo = from;
    lo.setMin(to);
    lo -= extent;
    btVector3 hi = from;
    hi.setMax(to);
    hi += extent;
    const btVector3 size = hi - lo;
    if (size[size.maxAxis()] > (anyOrder ? kMediumRay : kShortRay)) {
        // Only Bullet's own walk reads the ray's direction terms.
        const btVector3 motion = to - from;
        const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            callback.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0;
        }
        callback.m_lambda_max = dir.dot(motion);
        broadphase.rayTest(from, to, callback, -extent, extent);
        return;
    }
    // A short ray's box is hardly larger than the ray: testing boxes against boxes finds
    // the same leaves and more cheaply than Bullet's ray-box tests (every leaf the ray
    // crosses lies in its box; the callback tests each leaf exactly).
    ForEachNearbyLeaf(lo, hi, [&](const btBroadphaseProxy* proxy) { callback.process(proxy); });
}

void PhysicsWorldImpl::ContactTest(btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    auto test = [&](const btBroadphaseProxy* proxy) {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == &object || !callback.needsCollision(other->getBroadphaseHandle())) return;
        collisionWorld.contactPairTest(&object, other, callback);
    };
    // A small collider (the squirrel's, after its move) is tested against the leaves its
    // queries gathered: the same leaves in the same order, without a walk of the trees.
    const btVector3 size = hi - lo;
    if (size[size.maxAxis()] <= kShortRay) {
        ForEachNearbyLeaf(lo, hi, test);
    } else {
        ForEachLeaf(lo, hi, test);
    }
}

void PhysicsWorldImpl::Insert(Collider& c) {
    ColliderBody& b = BodyOf(c);
    if (b.inBullet) {
        LeafLeaving(b);
        collisionWorld.removeCollisionObject(&b.object);
        b.inBullet = false;
    }
    SyncedPose& pose = poses[static_cast<std::size_t>(b.index)];
    const Transform& t = c.transform();
    pose.transform = &t;
    pose.version = t.version();
    pose.layer = t.sceneObject().layer();
    pose.position = t.position();
    pose.rotation = t.rotation();
    pose.scale = t.worldScale();
    b.object.setCollisionShape(nullptr);
    b.shape.Reset();
    b.hasShape = c.BuildShape(pose.scale, b.shape) && b.shape.shape;
    triggerTracker.MarkDirty(c);  // without a shape its pairs end silently
    if (!b.hasShape) {
        b.shape.Reset();
        return;
    }
    b.object.setCollisionShape(b.shape.shape.get());
    b.object.setUserPointer(&c);
    b.object.setCollisionFlags(IsController(c) ? btCollisionObject::CF_KINEMATIC_OBJECT
                                               : btCollisionObject::CF_STATIC_OBJECT);
    PlaceAt(b, pose);
    collisionWorld.addCollisionObject(&b.object);
    if (const auto* proxy = static_cast<const btDbvtProxy*>(b.object.getBroadphaseHandle())) {
        LeafChanged(proxy->leaf->volume);
    } else {
        ++treeChanges;
    }
    b.inBullet = true;
    ++treeInsertions;
    SortIntoTree(b);
}

bool PhysicsWorldImpl::Huge(const btVector3& lo, const btVector3& hi) {
    const btVector3 size = hi - lo;
    return size[size.maxAxis()] > kHugeSize;
}

// Bullet's broadphase keeps two trees; without pair finding only the first is ever used.
// The second one takes the few huge colliders (terrains, region volumes): among the small
// ones they would make every branch's box large and every query walk most of the tree.
// Both trees are walked by every query. Bullet moves a leaf of the second tree back to
// the first when its box changes; SyncAt sorts it again.
void PhysicsWorldImpl::SortIntoTree(ColliderBody& b) {
    auto* proxy = static_cast<btDbvtProxy*>(b.object.getBroadphaseHandle());
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return;
    if (!Huge(proxy->m_aabbMin, proxy->m_aabbMax)) return;
    // As Bullet's own move into the second tree: out of its tree and stage list, into the
    // other tree and the last stage's list.
    LeafChanged(proxy->leaf->volume);
    broadphase.m_sets[0].remove(proxy->leaf);
    btDbvtProxy*& from = broadphase.m_stageRoots[proxy->stage];
    if (proxy->links[0]) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        from = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->leaf = broadphase.m_sets[1].insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    LeafChanged(proxy->leaf->volume);
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    btDbvtProxy*& to = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
}

void PhysicsWorldImpl::TakeOut(Collider& c) {
    ColliderBody& b = BodyOf(c);
    if (b.inBullet) {
        LeafLeaving(b);
        collisionWorld.removeCollisionObject(&b.object);
    }
    b.inBullet = false;
}

void PhysicsWorldImpl::LeafLeaving(const ColliderBody& b) {
    if (const auto* proxy = static_cast<const btDbvtProxy*>(b.object.getBroadphaseHandle())) {
        LeafChanged(proxy->leaf->volume);
    } else {
        ++treeChanges;
    }
}

void PhysicsWorldImpl::LeafChanged(const btDbvtVolume& volume) {
    ++treeChanges;
    if (nearby.valid && Intersect(nearby.region, volume)) nearby.valid = false;
}

void PhysicsWorldImpl::TreesReshaped() {
    ++treeChanges;
    nearby.valid = false;
}

void PhysicsWorldImpl::Sync(Collider& c, bool force) { SyncAt(static_cast<std::size_t>(BodyOf(c).index), force); }

void PhysicsWorldImpl::SyncAt(std::size_t i, bool force) {
    SyncedPose& pose = poses[i];
    const Transform& t = *pose.transform;
    Collider& c = *colliders[i];
    int currentLayer = t.sceneObject().layer();
    if (!force && t.version() == pose.version && currentLayer == pose.layer) return;
    pose.version = t.version();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    Vector3 s = t.worldScale();
    if (currentLayer != pose.layer) {
        pose.layer = currentLayer;  // what triggers notice depends on it
        triggerTracker.MarkDirty(c);
    }
    if (!force && p == pose.position && q == pose.rotation && s == pose.scale) return;
    if (s != pose.scale) {
        Insert(c);  // the shape's dimensions follow the scale
        return;
    }
    const bool turned = std::memcmp(&q, &pose.rotation, sizeof q) != 0;
    pose.position = p;
    pose.rotation = q;
    ColliderBody& b = BodyOf(c);
    if (!b.inBullet) return;
    if (turned && !b.shape.upright) {
        PlaceAt(b, pose);
    } else {
        ShiftTo(b, pose);
    }
    if (UpdateLeaf(b)) ++treeUpdates;
    SortIntoTree(b);
    triggerTracker.MarkDirty(c);
}

bool PhysicsWorldImpl::UpdateLeaf(ColliderBody& b) {
    const auto* proxy = static_cast<const btDbvtProxy*>(b.object.getBroadphaseHandle());
    if (!proxy) {
        collisionWorld.updateSingleAabb(&b.object);
        return false;
    }
    // Bullet leaves a leaf in place while its grown box still holds the collider's; then
    // neither tree changes, and only the proxy's box is to be written (as updateSingleAabb
    // computes it; the order of the broadphase's stage lists matters only to pair finding).
    const int stage = proxy->stage;
    btVector3 boxLo, boxHi;
    b.object.getCollisionShape()->getAabb(b.object.getWorldTransform(), boxLo, boxHi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    boxLo -= threshold;
    boxHi += threshold;
    const bool accepted = b.object.isStaticObject() || (boxHi - boxLo).length2() < btScalar(1e12);
    auto* mutableProxy = static_cast<btDbvtProxy*>(b.object.getBroadphaseHandle());
    if (accepted && stage == broadphase.m_stageCurrent &&
        proxy->leaf->volume.Contain(btDbvtVolume::FromMM(boxLo, boxHi))) {
        mutableProxy->m_aabbMin = boxLo;
        mutableProxy->m_aabbMax = boxHi;
        return false;
    }
    const btVector3 lo = proxy->leaf->volume.Mins();
    const btVector3 hi = proxy->leaf->volume.Maxs();
    if (accepted) {
        broadphase.setAabb(mutableProxy, boxLo, boxHi, &dispatcher);
    } else {
        collisionWorld.updateSingleAabb(&b.object);  // Bullet's handling of a runaway box
    }
    if (stage != btDbvtBroadphase::STAGECOUNT && proxy->leaf->volume.Mins() == lo && proxy->leaf->volume.Maxs() == hi)
        return false;
    LeafChanged(btDbvtVolume::FromMM(lo, hi));
    LeafChanged(proxy->leaf->volume);
    return true;
}

void PhysicsWorldImpl::SyncAll() {
    // Index loop: a rebuild never registers or unregisters colliders, but stay defensive.
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const int id = changed[k];
        Watched& w = watched[static_cast<std::size_t>(id)];
        // Cleared before the colliders are synchronised, so a change reported meanwhile is queued
        // again and reached by this same loop.
        w.queued = false;
        // The last collider left while this id was still queued. The id becomes free only now;
        // freed earlier, it could have been given to another transform with a stale queue entry
        // pointing at it.
        if (!w.transform) {
            freeWatched.push_back(id);
            continue;
        }
        for (Collider* c : w.colliders) SyncAt(static_cast<std::size_t>(BodyOf(*c).index), false);
    }
    changed.clear();
    Maintain();
}

// Colliders on the same transform share one entry, found through the cookie, which is the entry's
// index in watched. One notification then covers all of them.
void PhysicsWorldImpl::Watch(Collider& c) {
    Transform& t = c.transform();
    int id = t.watcher() == this ? t.watcherCookie() : -1;
    if (id < 0) {
        if (freeWatched.empty()) {
            id = static_cast<int>(watched.size());
            watched.emplace_back();
        } else {
            id = freeWatched.back();
            freeWatched.pop_back();
        }
        watched[static_cast<std::size_t>(id)].transform = &t;
        t.SetWatcher(this, id);
    }
    watched[static_cast<std::size_t>(id)].colliders.push_back(&c);
    BodyOf(c).watchId = id;
}

void PhysicsWorldImpl::Unwatch(Collider& c) {
    ColliderBody& b = BodyOf(c);
    if (b.watchId < 0) return;
    Watched& w = watched[static_cast<std::size_t>(b.watchId)];
    std::erase(w.colliders, &c);
    if (w.colliders.empty()) {
        if (w.transform && w.transform->watcher() == this) w.transform->SetWatcher(nullptr);
        // A null transform marks the entry as unused for SyncAll.
        w.transform = nullptr;
        if (!w.queued) freeWatched.push_back(b.watchId);  // else when the queue is drained
    }
    b.watchId = -1;
}

// The flag keeps an id in the queue once: a transform moved ten times between two synchronisations
// costs one entry and one pose comparison per collider.
void PhysicsWorldImpl::TransformChanged(Transform&, int cookie) {
    Watched& w = watched[static_cast<std::size_t>(cookie)];
    if (w.queued) return;
    w.queued = true;
    changed.push_back(cookie);
}

void PhysicsWorldImpl::Maintain() {
    btDbvt& tree = broadphase.m_sets[0];
    if (NeedsRebuild()) {
        // Top-down rebuild: O(n log n), about a millisecond for a few thousand leaves.
        tree.optimizeTopDown();
        TreesReshaped();
        treeUpdates = 0;
    } else if (treeInsertions > 0 || treeUpdates >= kRebalanceBatch) {
        tree.optimizeIncremental(1 + (treeUpdates + treeInsertions) / 8);
        TreesReshaped();
        treeUpdates = 0;
    }
    treeInsertions = 0;
}

bool PhysicsWorldImpl::ClipRay(const Vector3& origin, const Vector3& dir, float maxDistance, float& reach) const {
    if (colliders.empty()) return false;
    if (boundsAt != treeChanges) {
        broadphase.getBroadphaseAabb(boundsLo, boundsHi);
        boundsAt = treeChanges;
        btVector3 extent = boundsLo.absolute();
        extent.setMax(boundsHi.absolute());
        boundsModest = extent[extent.maxAxis()] < kModestBounds;
    }
    // A ray that starts and ends within the bounds, which lie 0.1 inside the box the full
    // clip uses, keeps its length: every exit the clip would find lies beyond it, and with
    // modest coordinates rounding moves them by far less than 0.1.
    const Vector3 end = origin + dir * maxDistance;
    if (boundsModest && maxDistance <= kMaxRayLength && Within(origin) && Within(end)) {
        reach = maxDistance;
        return reach > 0.0f;
    }
    return ClipRayToBounds(origin, dir, maxDistance, reach);
}

bool PhysicsWorldImpl::ClipRayToBounds(const Vector3& origin, const Vector3& dir, float maxDistance,
                                       float& reach) const {
    if (colliders.empty()) return false;
    if (boundsAt != treeChanges) {
        broadphase.getBroadphaseAabb(boundsLo, boundsHi);
        boundsAt = treeChanges;
    }
    const btVector3& lo = boundsLo;
    const btVector3& hi = boundsHi;
    float tEnter = 0.0f;
    float tExit = std::min(maxDistance, kMaxRayLength);
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = dir[axis];
        float a = lo[axis] - 0.1f;
        float z = hi[axis] + 0.1f;
        if (std::fabs(d) < 1e-12f) {
            if (o < a || o > z) return false;
            continue;
        }
        float t0 = (a - o) / d;
        float t1 = (z - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
        if (tExit < tEnter) return false;
    }
    reach = tExit;
    return reach > 0.0f;
}

}  // namespace detail

using detail::FromBt;
using detail::PhysicsWorldImpl;
using detail::ToBt;

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<PhysicsWorldImpl>(world)) {}

// Defined here because the header only declares PhysicsWorldImpl, and unique_ptr needs the full
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ---------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    // A collider belongs to one world at a time; one that is already registered, here or
    // elsewhere, is left alone.
    if (c.physics_) return;
    if (!c.body_) c.body_ = std::make_unique<detail::ColliderBody>();
    detail::ColliderBody& b = *c.body_;
    c.physics_ = this;
    // The index is the size before the push, and the pose entry added below lands at the same
    // position.
    b.index = static_cast<int>(impl_->colliders.size());
    impl_->colliders.push_back(&c);
    impl_->poses.emplace_back();
    if (PhysicsWorldImpl::IsTrigger(c)) {
        b.triggerIndex = static_cast<int>(impl_->triggers.size());
        impl_->triggers.push_back(&c);
    }
    // Comes after the lists are filled, because Insert writes to the pose at b.index.
    impl_->Watch(c);
    impl_->Insert(c);
}

namespace {

// Removes by swapping with the last entry: the lists' order is registration order until
// something leaves, and stays deterministic.
template <class IndexOf>
void SwapRemove(std::vector<Collider*>& list, int index, IndexOf&& indexOf) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    Collider* last = list.back();
    list[index] = last;
    // The moved entry must learn its new place: removing index 1 from {A, B, C, D} leaves {A, D,
    // C}, and D's index changes from 3 to 1.
    indexOf(*last) = index;
    list.pop_back();
}

}  // namespace

void PhysicsWorld::Remove(Collider& c) {
    if (c.physics_ != this) return;
    detail::ColliderBody& b = *c.body_;
    // The tracker, the watch list and Bullet let go of the collider while its index is still
    // valid.
    impl_->triggerTracker.Forget(c);
    impl_->Unwatch(c);
    impl_->TakeOut(c);
    if (b.index >= 0 && b.index < static_cast<int>(impl_->poses.size())) {
        // The same swap as for the colliders list, so that each pose stays beside its collider.
        impl_->poses[static_cast<std::size_t>(b.index)] = impl_->poses.back();
        impl_->poses.pop_back();
    }
    SwapRemove(impl_->colliders, b.index, [](Collider& o) -> int& { return o.body_->index; });
    if (b.triggerIndex >= 0) {
        SwapRemove(impl_->triggers, b.triggerIndex, [](Collider& o) -> int& { return o.body_->triggerIndex; });
    }
    // Reset after the swaps, because SwapRemove writes the old index back when the collider was
    // itself the last entry.
    b.index = -1;
    b.triggerIndex = -1;
    c.physics_ = nullptr;
}

void PhysicsWorld::Rebuild(Collider& c) {
    // An unregistered collider needs nothing here: Add builds its shape when it is registered.
    if (c.physics_ == this) impl_->Insert(c);
}

// Keeps triggerIndex at 0 or more exactly while a registered collider is in the triggers list. Its
// shape and tree entry are untouched, since queries read the flag at the time they run.
void PhysicsWorld::TriggerFlagChanged(Collider& c) {
    if (c.physics_ != this) return;
    detail::ColliderBody& b = *c.body_;
    bool trigger = PhysicsWorldImpl::IsTrigger(c);
    if (trigger && b.triggerIndex < 0) {
        b.triggerIndex = static_cast<int>(impl_->triggers.size());
        impl_->triggers.push_back(&c);
    } else if (!trigger && b.triggerIndex >= 0) {
        SwapRemove(impl_->triggers, b.triggerIndex, [](Collider& o) -> int& { return o.body_->triggerIndex; });
        b.triggerIndex = -1;
    }
    impl_->triggerTracker.MarkDirty(c);
}

// ---- Frame ----------------------------------------------------------------------------

void PhysicsWorld::OnFrameBegin() { impl_->SyncAll(); }

void PhysicsWorld::OnFixedStep() {
    // Poses first, so the trigger tests see where objects are in this step.
    impl_->SyncAll();
    impl_->triggerTracker.Step(*impl_);
}

void PhysicsWorld::OnComponentAdded(Component& component) {
    // Without pairs no stay can be due, which spares the component scan while objects are being
    // set up.
    if (impl_->triggerTracker.pairCount() == 0) return;
    for (const auto& c : component.sceneObject().components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        // Colliders that are not registered with this world are passed over.
        if (collider && collider->physics_ == this) impl_->triggerTracker.ListenForStays(*collider);
    }
}

void PhysicsWorld::SyncMovedBodies() { impl_->SyncAll(); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

// ---- Settings -------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerPair(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    impl_->triggerTracker.MarkAllDirty();
    if (ignore) {
        impl_->matrix[a] &= ~LayerBit(b);
        impl_->matrix[b] &= ~LayerBit(a);
    } else {
        impl_->matrix[a] |= LayerBit(b);
        impl_->matrix[b] |= LayerBit(a);
    }
}

bool PhysicsWorld::LayerPairIgnored(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !impl_->Collide(a, b);
}

LayerSet PhysicsWorld::LayersMeeting(int layer) const {
    return layer >= 0 && layer < kLayerCount ? impl_->matrix[layer] : 0;
}

bool PhysicsWorld::queriesSeeVolumes() const { return impl_->queriesSeeVolumes; }
void PhysicsWorld::SetQueriesSeeVolumes(bool hit) { impl_->queriesSeeVolumes = hit; }
bool PhysicsWorld::syncBeforeQueries() const { return impl_->syncBeforeQueries; }
void PhysicsWorld::SetSyncBeforeQueries(bool sync) { impl_->syncBeforeQueries = sync; }

// ---- Queries --------------------------------------------------------------------------

namespace {

// Normalises the direction and clips the ray; false when there is nothing to test.
bool PrepareRay(const PhysicsWorldImpl& impl, const Vector3& origin, const Vector3& direction, float maxDistance,
                Vector3& unit, float& reach) {
    float length = glm::length(direction);
    // The negated comparisons also reject NaN, for which every comparison is false. An infinite
    // maxDistance passes, as ClipRay bounds it; an infinite direction does not.
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    unit = direction / length;
    return impl.ClipRay(origin, unit, maxDistance, reach);
}

// Every hit of the ray, one per collider, nearest first, into impl.hitScratch.
void CollectRayHits(PhysicsWorldImpl& impl, const Vector3& origin, const Vector3& direction, float maxDistance,
                    LayerSet layerMask, TriggerQuery triggers) {
    impl.hitScratch.clear();
    impl.PrepareQuery();
    Vector3 unit;
    float reach = 0;
    if (!PrepareRay(impl, origin, direction, maxDistance, unit, reach)) return;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * reach);
    impl.rayEntries.clear();
    detail::AllSink sink{impl.rayEntries};
    detail::TraceRay(impl, from, to, layerMask, impl.HitTriggers(triggers), sink);
    for (const auto& e : impl.rayEntries) {
        RayHit h;
        h.distance = e.fraction * reach;
        h.point = origin + unit * h.distance;
        h.normal = FromBt(e.normal.normalized());
        h.collider = detail::ColliderOf(e.object);
        impl.hitScratch.push_back(h);
    }
    std::sort(impl.hitScratch.begin(), impl.hitScratch.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
}

// The colliders touching the box, each once, into impl.colliderScratch.
void CollectOverlaps(PhysicsWorldImpl& impl, const Vector3& center, const Vector3& halfExtents,
                     const Quaternion& rotation, LayerSet layerMask, TriggerQuery triggers) {
    impl.colliderScratch.clear();
    impl.PrepareQuery();
    if (impl.colliders.empty()) return;
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    impl.overlapBox->setLocalScaling(ToBt(half));
    btTransform box(ToBt(glm::normalize(rotation)), ToBt(center));
    impl.overlapObject.setWorldTransform(box);
    btVector3 lo, hi;
    impl.overlapBox->getAabb(box, lo, hi);
    detail::OverlapTraversal traversal(impl, box, ToBt(half), layerMask, impl.HitTriggers(triggers),
                                       impl.colliderScratch);
    impl.ForEachLeaf(lo, hi, [&](const btBroadphaseProxy* proxy) { traversal.process(proxy); });
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                           LayerSet layerMask, TriggerQuery triggers) {
    impl_->PrepareQuery();
    Vector3 unit;
    float reach = 0;
    if (!PrepareRay(*impl_, origin, direction, maxDistance, unit, reach)) return false;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * reach);
    detail::ClosestSink sink;
    detail::TraceRay(*impl_, from, to, layerMask, impl_->HitTriggers(triggers), sink);
    if (!sink.object) return false;
    hit.distance = sink.fraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = detail::FromBt(sink.normal.normalized());
    hit.collider = detail::ColliderOf(sink.object);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerSet layerMask,
                           TriggerQuery triggers) {
    RayHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::size_t PhysicsWorld::CastRayAll(const Vector3& origin, const Vector3& direction, std::span<RayHit> results,
                                     float maxDistance, LayerSet layerMask, TriggerQuery triggers) {
    if (results.empty()) return 0;
    CollectRayHits(*impl_, origin, direction, maxDistance, layerMask, triggers);
    std::size_t n = std::min(impl_->hitScratch.size(), results.size());
    std::copy_n(impl_->hitScratch.begin(), n, results.begin());
    return n;
}

std::vector<RayHit> PhysicsWorld::CastRayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                             LayerSet layerMask, TriggerQuery triggers) {
    CollectRayHits(*impl_, origin, direction, maxDistance, layerMask, triggers);
    return impl_->hitScratch;
}

std::size_t PhysicsWorld::BoxOverlaps(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      std::span<Collider*> results, LayerSet layerMask, TriggerQuery triggers) {
    if (results.empty()) return 0;
    CollectOverlaps(*impl_, center, halfExtents, rotation, layerMask, triggers);
    std::size_t n = std::min(impl_->colliderScratch.size(), results.size());
    std::copy_n(impl_->colliderScratch.begin(), n, results.begin());
    return n;
}

std::vector<Collider*> PhysicsWorld::BoxOverlaps(const Vector3& center, const Vector3& halfExtents,
                                                 const Quaternion& rotation, LayerSet layerMask,
                                                 TriggerQuery triggers) {
    CollectOverlaps(*impl_, center, halfExtents, rotation, layerMask, triggers);
    return impl_->colliderScratch;
}

}  // namespace engine
