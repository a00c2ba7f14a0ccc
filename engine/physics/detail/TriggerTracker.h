#pragma once

// Private to engine/physics: trigger overlap pairs from step to step, and their events.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}

namespace engine::detail {

struct PhysicsWorldImpl;

class TriggerTracker {
public:
    // One physics step: find the overlapping pairs, compare them with the last step's,
    // and report enter, stay and exit to both objects' components.
    void Step(PhysicsWorldImpl& impl);
    // Drops every pair of a collider that leaves the world, without an exit.
    void Forget(Collider& collider);
    // The collider moved, entered the world, or changed shape, layer or trigger flag: its
    // overlaps are found again at the next step. Pairs of colliders that did not change
    // carry over from step to step without a test.
    void MarkDirty(Collider& collider);
    // Everything is found again (the collision matrix changed).
    void MarkAllDirty() { allDirty_ = true; }
    std::size_t pairCount() const { return previous_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        std::int64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator<(const Pair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
        bool operator==(const Pair& o) const { return keyA == o.keyA && keyB == o.keyB; }
    };
    struct Event {
        Ref<Collider> a, b;
        Kind kind;
    };

    void FindPairs(PhysicsWorldImpl& impl);
    void FindAll(PhysicsWorldImpl& impl);
    void FindFor(PhysicsWorldImpl& impl, Collider& collider);
    void AddPair(Collider& a, Collider& b);
    void Dispatch();
    static void Deliver(SceneObject& target, Kind kind, const Ref<Collider>& self, const Ref<Collider>& other);

    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Collider*> found_;
    std::vector<Collider*> dirty_;
    bool allDirty_ = true;
    std::vector<Event> events_;
    std::vector<Event> exits_;
};

}  // namespace engine::detail
