#include "engine/physics/detail/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {

// The colliders a collider overlaps: convex ones (terrains and meshes are world geometry),
// on other objects, on layers that collide in the matrix, shapes touching or overlapping
// (Bullet also reports near misses within its contact threshold; those are dropped). For a
// collider that is not a trigger, only triggers count.
struct OverlapContacts final : btCollisionWorld::ContactResultCallback {
    OverlapContacts(const PhysicsWorldImpl& impl, const Collider& self, std::vector<Collider*>& out)
        : impl_(impl),
          self_(self),
          layer_(self.sceneObject().layer()),
          triggersOnly_(!PhysicsWorldImpl::IsTrigger(self)),
          out_(out),
          first_(out.size()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionShape()->isConcave()) return false;
        const Collider* other = ColliderOf(object);
        if (!other || other == &self_) return false;
        if (triggersOnly_ && !PhysicsWorldImpl::IsTrigger(*other)) return false;
        if (&other->sceneObject() == &self_.sceneObject()) return false;
        if (!impl_.Collide(layer_, other->sceneObject().layer())) return false;
        return IsLive(*other);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        Collider* a = ColliderOf(w0->getCollisionObject());
        Collider* other = a != &self_ ? a : ColliderOf(w1->getCollisionObject());
        if (!other || other == &self_) return 0;
        for (std::size_t i = first_; i < out_.size(); ++i) {
            if (out_[i] == other) return 0;
        }
        out_.push_back(other);
        return 0;
    }

private:
    const PhysicsWorldImpl& impl_;
    const Collider& self_;
    int layer_;
    bool triggersOnly_;
    std::vector<Collider*>& out_;
    std::size_t first_;
};

}  // namespace

void TriggerTracker::AddPair(Collider& x, Collider& y) {
    Pair p;
    p.a = &x;
    p.b = &y;
    p.keyA = x.instanceId();
    p.keyB = y.instanceId();
    if (p.keyB < p.keyA) {
        std::swap(p.a, p.b);
        std::swap(p.keyA, p.keyB);
    }
    current_.push_back(p);
}

void TriggerTracker::FindFor(PhysicsWorldImpl& impl, Collider& c) {
    if (!PhysicsWorldImpl::Eligible(c)) return;
    btCollisionObject& object = PhysicsWorldImpl::BodyOf(c).object;
    if (object.getCollisionShape()->isConcave()) return;
    found_.clear();
    OverlapContacts cb(impl, c, found_);
    impl.collisionWorld.contactTest(&object, cb);
    for (Collider* other : found_) AddPair(c, *other);
}

void TriggerTracker::FindAll(PhysicsWorldImpl& impl) {
    for (Collider* trigger : impl.triggers) FindFor(impl, *trigger);
}

void TriggerTracker::FindPairs(PhysicsWorldImpl& impl) {
    current_.clear();
    if (allDirty_) {
        FindAll(impl);
    } else {
        // Pairs of unchanged colliders still overlap; the changed ones look again.
        for (const Pair& p : previous_) {
            if (PhysicsWorldImpl::BodyOf(*p.a).triggerDirty || PhysicsWorldImpl::BodyOf(*p.b).triggerDirty) continue;
            if (!PhysicsWorldImpl::Eligible(*p.a) || !PhysicsWorldImpl::Eligible(*p.b)) continue;
            current_.push_back(p);
        }
        for (Collider* c : dirty_) FindFor(impl, *c);
    }
    for (Collider* c : dirty_) PhysicsWorldImpl::BodyOf(*c).triggerDirty = false;
    dirty_.clear();
    allDirty_ = false;
    // Two changed colliders that overlap are found from both sides.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void TriggerTracker::MarkDirty(Collider& c) {
    ColliderBody& b = PhysicsWorldImpl::BodyOf(c);
    if (b.triggerDirty) return;
    b.triggerDirty = true;
    dirty_.push_back(&c);
}

void TriggerTracker::Step(PhysicsWorldImpl& impl) {
    FindPairs(impl);
    events_.clear();
    exits_.clear();
    // Both lists are sorted by key: one merge gives enters, stays and exits in key order.
    auto cur = current_.begin();
    auto prev = previous_.begin();
    while (cur != current_.end() || prev != previous_.end()) {
        if (prev == previous_.end() || (cur != current_.end() && *cur < *prev)) {
            events_.push_back({Ref<Collider>(cur->a), Ref<Collider>(cur->b), Kind::Enter});
            ++cur;
        } else if (cur == current_.end() || *prev < *cur) {
            // Pairs of colliders that left the world were forgotten when they left; what
            // remains stopped overlapping (or the matrix, a layer or isTrigger changed).
            if (PhysicsWorldImpl::Eligible(*prev->a) && PhysicsWorldImpl::Eligible(*prev->b)) {
                exits_.push_back({Ref<Collider>(prev->a), Ref<Collider>(prev->b), Kind::Exit});
            }
            ++prev;
        } else {
            events_.push_back({Ref<Collider>(cur->a), Ref<Collider>(cur->b), Kind::Stay});
            ++cur;
            ++prev;
        }
    }
    previous_.swap(current_);
    Dispatch();
}

void TriggerTracker::Forget(Collider& collider) {
    std::erase_if(previous_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    ColliderBody& b = PhysicsWorldImpl::BodyOf(collider);
    if (b.triggerDirty) {
        std::erase(dirty_, &collider);
        b.triggerDirty = false;
    }
}

void TriggerTracker::Dispatch() {
    auto deliverAll = [](std::vector<Event>& list) {
        for (const Event& e : list) {
            // A callback may have disabled, deactivated or destroyed either side: then the
            // pair is gone and reports nothing more.
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b || !PhysicsWorldImpl::Eligible(*a) || !PhysicsWorldImpl::Eligible(*b)) continue;
            Deliver(a->sceneObject(), e.kind, e.a, e.b);
            a = e.a.get();
            b = e.b.get();
            if (!a || !b || !PhysicsWorldImpl::Eligible(*a) || !PhysicsWorldImpl::Eligible(*b)) continue;
            Deliver(b->sceneObject(), e.kind, e.b, e.a);
        }
    };
    deliverAll(events_);
    deliverAll(exits_);
    events_.clear();
    exits_.clear();
}

void TriggerTracker::Deliver(SceneObject& target, Kind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    Ref<SceneObject> object(&target);
    // Index loop: a callback may add components.
    for (std::size_t i = 0;; ++i) {
        SceneObject* o = object.get();
        Collider* s = self.get();
        Collider* x = other.get();
        if (!o || !s || !x || i >= o->components().size()) return;
        if (!PhysicsWorldImpl::Eligible(*s) || !PhysicsWorldImpl::Eligible(*x)) return;
        Component& c = *o->components()[i];
        if (c.destroyPending()) continue;
        switch (kind) {
            case Kind::Enter: c.OnVolumeEnter(*x); break;
            case Kind::Stay: c.OnVolumeStay(*x); break;
            case Kind::Exit: c.OnVolumeExit(*x); break;
        }
    }
}

}  // namespace engine::detail
