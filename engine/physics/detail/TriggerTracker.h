#pragma once

// Private to engine/physics: trigger overlap pairs from step to step, and their events.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct PhysicsWorldImpl;

// The overlapping pairs live in slots that stay put; each collider lists the slots of its
// pairs. A step tests again only the colliders that changed and looks only at their pairs,
// so a pair of colliders that did not change (two still trees, a crown and its own trunk)
// costs nothing. Stays are sent only for pairs with an object that may handle them (a
// component whose OnVolumeStay is not the default); the others leave the stay list after
// their first stay and come back when a component is added to either object.
class TriggerTracker {
public:
    // One physics step: test the changed colliders again, and report enter, stay and exit
    // to both objects' components.
    void Step(PhysicsWorldImpl& impl);
    // Drops every pair of a collider that leaves the world, without an exit.
    void Forget(Collider& collider);
    // The collider moved, entered the world, or changed shape, layer or trigger flag: its
    // overlaps are found again at the next step.
    void MarkDirty(Collider& collider);
    // Everything is found again (the collision matrix changed).
    void MarkAllDirty() { allDirty_ = true; }
    // A component joined the collider's object: its pairs send stays again until they
    // prove to have no handler.
    void ListenForStays(Collider& collider);
    std::size_t pairCount() const { return pairs_.size() - freeSlots_.size(); }
    // Pairs on the stay list (those that may have a stay handler).
    std::size_t stayPairCount() const { return stays_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        std::int64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Collider* a = nullptr;            // null: a free slot
        Collider* b = nullptr;
        std::uint64_t seen = 0;     // the last step that found it
        std::uint64_t entered = 0;  // the step that found it first
        int stayIndex = -1;         // in stays_, or -1
        // Which sides take its stays (MayHandleVolumeStayFrom), decided at `staysDecidedAt`
        // (a structure stamp) and settled once decided twice at the same stamp.
        std::uint64_t staysDecidedAt = 0;
        bool staysSettled = false;
        bool staysToA = false, staysToB = false;
    };
    struct Event {
        std::int64_t keyA, keyB;
        Ref<Collider> a, b;
        Kind kind;
        // For a stay: the sides that take it, as decided at `decidedAt` (a structure stamp).
        bool toA = true, toB = true;
        std::uint64_t decidedAt = 0;
    };
    struct Order {
        std::int64_t keyA, keyB;
        std::size_t index;  // in the list being dispatched
    };

    void FindFor(PhysicsWorldImpl& impl, Collider& collider);
    void Touch(Collider& a, Collider& b);
    int SlotOf(const Collider& a, const Collider& b) const;
    void RemovePair(int slot);
    void JoinStays(int slot);
    void LeaveStays(int slot);
    // `structure`: the world's structure stamp (its version + 1).
    void CollectStays(std::uint64_t structure);
    Event MakeEvent(const Pair& p, Kind kind) const;
    // Whether the collider's object may handle stays, remembering a "no" on the collider.
    static bool MayHandleStayCached(Collider& collider);
    // Decides again which sides take the pair's stays if the world's structure changed.
    static void DecideStays(Pair& pair);
    // Whether the side `self` of a stay event is handed it.
    static bool TakesStay(const Event& event, bool sideA, Collider& self, const Collider& other);
    void Dispatch();
    static void Deliver(SceneObject& target, Kind kind, const Ref<Collider>& self, const Ref<Collider>& other);

    std::vector<Pair> pairs_;
    std::vector<int> freeSlots_;
    std::vector<int> stays_;  // slots of the pairs that may have a stay handler, any order
    std::vector<Collider*> found_;
    std::vector<Collider*> dirty_;
    bool allDirty_ = false;
    std::uint64_t step_ = 0;
    std::vector<Event> events_;  // enters and stays
    std::vector<Event> exits_;
    std::vector<Order> order_;
};

}  // namespace engine::detail
