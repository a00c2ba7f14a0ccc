#include "engine/physics/detail/TriggerTracker.h"

#include <algorithm>

#include "engine/core/World.h"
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

namespace {

// Whether any component of the object may do something in OnVolumeStay.
bool MayHandleStay(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->mayHandleVolumeStay() && !c->destroyPending()) return true;
    }
    return false;
}

// Whether some component of the object may act on stays from `other`.
bool TakesStaysFrom(const SceneObject& object, const Collider& other) {
    for (const auto& c : object.components()) {
        if (c->mayHandleVolumeStay() && !c->destroyPending() && c->MayHandleVolumeStayFrom(other)) return true;
    }
    return false;
}

// A stamp of the world's structure that is never 0 (0: never decided).
std::uint64_t StructureStamp(const Collider& c) { return c.sceneObject().world().structureVersion() + 1; }

void EraseSlot(std::vector<int>& slots, int slot) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == slot) {
            slots[i] = slots.back();
            slots.pop_back();
            return;
        }
    }
}

}  // namespace

int TriggerTracker::SlotOf(const Collider& x, const Collider& y) const {
    // Look through the shorter list.
    const std::vector<int>& xs = PhysicsWorldImpl::BodyOf(x).pairs;
    const std::vector<int>& ys = PhysicsWorldImpl::BodyOf(y).pairs;
    const bool fromX = xs.size() <= ys.size();
    const Collider* other = fromX ? &y : &x;
    for (int slot : fromX ? xs : ys) {
        const Pair& p = pairs_[static_cast<std::size_t>(slot)];
        if (p.a == other || p.b == other) return slot;
    }
    return -1;
}

void TriggerTracker::Touch(Collider& x, Collider& y) {
    int slot = SlotOf(x, y);
    if (slot < 0) {
        if (freeSlots_.empty()) {
            slot = static_cast<int>(pairs_.size());
            pairs_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        Pair& p = pairs_[static_cast<std::size_t>(slot)];
        p = Pair{};
        p.a = &x;
        p.b = &y;
        p.keyA = x.instanceId();
        p.keyB = y.instanceId();
        if (p.keyB < p.keyA) {
            std::swap(p.a, p.b);
            std::swap(p.keyA, p.keyB);
        }
        p.entered = step_;
        PhysicsWorldImpl::BodyOf(x).pairs.push_back(slot);
        PhysicsWorldImpl::BodyOf(y).pairs.push_back(slot);
        JoinStays(slot);
        events_.push_back(MakeEvent(p, Kind::Enter));
    }
    pairs_[static_cast<std::size_t>(slot)].seen = step_;
}

void TriggerTracker::RemovePair(int slot) {
    Pair& p = pairs_[static_cast<std::size_t>(slot)];
    LeaveStays(slot);
    EraseSlot(PhysicsWorldImpl::BodyOf(*p.a).pairs, slot);
    EraseSlot(PhysicsWorldImpl::BodyOf(*p.b).pairs, slot);
    p.a = nullptr;
    p.b = nullptr;
    freeSlots_.push_back(slot);
}

void TriggerTracker::JoinStays(int slot) {
    Pair& p = pairs_[static_cast<std::size_t>(slot)];
    if (p.stayIndex >= 0) return;
    p.stayIndex = static_cast<int>(stays_.size());
    stays_.push_back(slot);
}

void TriggerTracker::LeaveStays(int slot) {
    Pair& p = pairs_[static_cast<std::size_t>(slot)];
    if (p.stayIndex < 0) return;
    const int last = stays_.back();
    stays_[static_cast<std::size_t>(p.stayIndex)] = last;
    pairs_[static_cast<std::size_t>(last)].stayIndex = p.stayIndex;
    stays_.pop_back();
    p.stayIndex = -1;
}

TriggerTracker::Event TriggerTracker::MakeEvent(const Pair& p, Kind kind) const {
    return {p.keyA, p.keyB, Ref<Collider>(p.a), Ref<Collider>(p.b), kind};
}

void TriggerTracker::FindFor(PhysicsWorldImpl& impl, Collider& c) {
    if (!PhysicsWorldImpl::Eligible(c)) return;
    // A collider that is no trigger has pairs only with triggers.
    if (impl.triggers.empty() && !PhysicsWorldImpl::IsTrigger(c)) return;
    btCollisionObject& object = PhysicsWorldImpl::BodyOf(c).object;
    if (object.getCollisionShape()->isConcave()) return;
    found_.clear();
    OverlapContacts cb(impl, c, found_);
    impl.ContactTest(object, cb);
    for (Collider* other : found_) Touch(c, *other);
}

void TriggerTracker::MarkDirty(Collider& c) {
    ColliderBody& b = PhysicsWorldImpl::BodyOf(c);
    if (b.triggerDirty) return;
    b.triggerDirty = true;
    dirty_.push_back(&c);
}

void TriggerTracker::ListenForStays(Collider& c) {
    for (int slot : PhysicsWorldImpl::BodyOf(c).pairs) JoinStays(slot);
}

void TriggerTracker::CollectStays(std::uint64_t structure) {
    for (std::size_t i = 0; i < stays_.size();) {
        const int slot = stays_[i];
        const Pair& p = pairs_[static_cast<std::size_t>(slot)];
        if (p.entered == step_) {  // entered this step: an enter, not a stay
            ++i;
            continue;
        }
        // Settled on neither side while the structure stays: nothing to look at.
        if (p.staysSettled && p.staysDecidedAt == structure && !p.staysToA && !p.staysToB) {
            ++i;
            continue;
        }
        if (!MayHandleStayCached(*p.a) && !MayHandleStayCached(*p.b)) {
            LeaveStays(slot);  // swaps another slot into place i
            continue;
        }
        Pair& pair = pairs_[static_cast<std::size_t>(slot)];
        DecideStays(pair);
        if (pair.staysToA || pair.staysToB) {
            Event e = MakeEvent(pair, Kind::Stay);
            e.toA = pair.staysToA;
            e.toB = pair.staysToB;
            e.decidedAt = pair.staysDecidedAt;
            events_.push_back(std::move(e));
        }
        ++i;
    }
}

void TriggerTracker::DecideStays(Pair& p) {
    // Decided on the first two stay steps of an unchanged structure: the first stays also
    // reach default handlers, which drop out after it.
    const std::uint64_t now = StructureStamp(*p.a);
    if (p.staysDecidedAt == now) {
        if (p.staysSettled) return;
        p.staysSettled = true;
    } else {
        p.staysSettled = false;
    }
    p.staysToA = TakesStaysFrom(p.a->sceneObject(), *p.b);
    p.staysToB = TakesStaysFrom(p.b->sceneObject(), *p.a);
    p.staysDecidedAt = now;
}

bool TriggerTracker::TakesStay(const Event& e, bool sideA, Collider& self, const Collider& other) {
    // A callback earlier in the step may have changed the structure (added a handler).
    if (e.decidedAt != StructureStamp(self)) return TakesStaysFrom(self.sceneObject(), other);
    return sideA ? e.toA : e.toB;
}

bool TriggerTracker::MayHandleStayCached(Collider& collider) {
    // A component gains a stay handler only by being added, which changes the world's
    // structure version; handlers are lost (destroyed, the default ran), never regained.
    const SceneObject& object = collider.sceneObject();
    std::uint64_t& noStayAt = PhysicsWorldImpl::BodyOf(collider).noStayAt;
    const std::uint64_t now = object.world().structureVersion() + 1;
    if (noStayAt == now) return false;
    if (MayHandleStay(object)) return true;
    noStayAt = now;
    return false;
}

void TriggerTracker::Step(PhysicsWorldImpl& impl) {
    ++step_;
    events_.clear();
    exits_.clear();
    if (allDirty_) {
        for (Collider* c : impl.colliders) MarkDirty(*c);
        allDirty_ = false;
    }
    // The changed colliders look again (two changed colliders that overlap find each
    // other from both sides: the pair is the same) ...
    for (Collider* c : dirty_) FindFor(impl, *c);
    // ... and their pairs that were not found again have ended. Those with a collider that
    // is no longer eligible (being destroyed, or without a shape) end silently; the rest
    // stopped overlapping, or the matrix, a layer or isTrigger changed.
    for (Collider* c : dirty_) {
        ColliderBody& body = PhysicsWorldImpl::BodyOf(*c);
        body.triggerDirty = false;
        // Backwards: RemovePair swaps the last entry into the removed one's place.
        for (std::size_t i = body.pairs.size(); i-- > 0;) {
            const int slot = body.pairs[i];
            const Pair& p = pairs_[static_cast<std::size_t>(slot)];
            if (p.seen == step_) continue;
            if (PhysicsWorldImpl::Eligible(*p.a) && PhysicsWorldImpl::Eligible(*p.b)) {
                exits_.push_back(MakeEvent(p, Kind::Exit));
            }
            RemovePair(slot);
        }
    }
    dirty_.clear();
    CollectStays(impl.world.structureVersion() + 1);
    // Enters and stays in the pairs' key order, then exits: only the step's events are
    // sorted, never the pair set.
    Dispatch();
}

void TriggerTracker::Forget(Collider& collider) {
    ColliderBody& b = PhysicsWorldImpl::BodyOf(collider);
    while (!b.pairs.empty()) RemovePair(b.pairs.back());
    if (b.triggerDirty) {
        std::erase(dirty_, &collider);
        b.triggerDirty = false;
    }
}

void TriggerTracker::Dispatch() {
    // The keys are sorted, not the events: moving an event moves two shared references.
    // No two events of a list share a pair, so the order is complete.
    auto deliverAll = [this](const std::vector<Event>& list) {
        order_.clear();
        for (std::size_t i = 0; i < list.size(); ++i) order_.push_back({list[i].keyA, list[i].keyB, i});
        std::sort(order_.begin(), order_.end(),
                  [](const Order& x, const Order& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; });
        for (const Order& k : order_) {
            const Event& e = list[k.index];
            // A callback may have disabled, deactivated or destroyed either side: then the
            // pair is gone and reports nothing more.
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            if (!a || !b || !PhysicsWorldImpl::Eligible(*a) || !PhysicsWorldImpl::Eligible(*b)) continue;
            // A side without a stay handler would be handed nothing.
            if (e.kind != Kind::Stay || TakesStay(e, true, *a, *b)) {
                Deliver(a->sceneObject(), e.kind, e.a, e.b);
                a = e.a.get();
                b = e.b.get();
                if (!a || !b || !PhysicsWorldImpl::Eligible(*a) || !PhysicsWorldImpl::Eligible(*b)) continue;
            }
            if (e.kind != Kind::Stay || TakesStay(e, false, *b, *a)) {
                Deliver(b->sceneObject(), e.kind, e.b, e.a);
            }
        }
    };
    deliverAll(events_);
    deliverAll(exits_);
    events_.clear();
    exits_.clear();
}

void TriggerTracker::Deliver(SceneObject& target, Kind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    Ref<SceneObject> object(&target);
    // Only a callback can destroy, disable or add anything: the checks are made again after
    // each call, not for every component (most have no stay handler).
    SceneObject* o = nullptr;
    Collider* x = nullptr;
    bool called = true;
    // Index loop: a callback may add components.
    for (std::size_t i = 0;; ++i) {
        if (called) {
            o = object.get();
            Collider* s = self.get();
            x = other.get();
            if (!o || !s || !x) return;
            if (!PhysicsWorldImpl::Eligible(*s) || !PhysicsWorldImpl::Eligible(*x)) return;
            called = false;
        }
        if (i >= o->components().size()) return;
        Component& c = *o->components()[i];
        if (c.destroyPending()) continue;
        switch (kind) {
            case Kind::Enter: c.OnVolumeEnter(*x); break;
            case Kind::Stay:
                if (!c.mayHandleVolumeStay() || !c.MayHandleVolumeStayFrom(*x)) continue;
                c.OnVolumeStay(*x);
                break;
            case Kind::Exit: c.OnVolumeExit(*x); break;
        }
        called = true;
    }
}

}  // namespace engine::detail
