#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Pending timed waits, bucketed by deadline into a ring of small time slices (a timing
// wheel); deadlines beyond the ring's horizon wait in an overflow heap until they come
// within it. Adding a wait and taking a due one are O(1) (O(log n) through the overflow),
// which keeps thousands of waiting tasks cheap. Due waits come out bucket by bucket, in the
// order they were added within a bucket: deterministic, and ordered by deadline to within
// one slice.
//
// Memory is flat: each bucket is a linked list threaded through one pool of entries, whose
// freed places are reused, so the wheel holds its fixed ring plus room for the most waits
// ever pending at once, however long the game runs.
class TimerWheel {
public:
    struct Entry {
        double deadline;
        void* owner;
        std::uint32_t generation;
        std::uint32_t queuedFrame;
    };

    static constexpr double kSlice = 1.0 / 1024.0;
    static constexpr std::int64_t kSlots = 16384;  // 16 s horizon

    void Add(const Entry& entry);
    // Moves every entry due at `now` (within `tolerance`) into `due`, except those queued
    // in `frame`, which wait for a later frame. `keep(entry)` drops stale entries.
    template <class Keep>
    void TakeDue(double now, double tolerance, std::uint32_t frame, std::vector<Entry>& due, Keep&& keep);
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // The bytes the wheel holds: the ring, the entry pool and the overflow heap.
    std::size_t footprintBytes() const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Node {
        Entry entry;
        std::uint32_t next;
    };
    struct List {
        std::uint32_t head = kNone, tail = kNone;
    };
    // Beyond the horizon: ordered by slice, then by when it was added.
    struct Distant {
        std::int64_t slice;
        std::uint64_t order;
        Entry entry;
        bool operator>(const Distant& o) const { return slice != o.slice ? slice > o.slice : order > o.order; }
    };

    static std::int64_t SliceOf(double t) { return static_cast<std::int64_t>(t / kSlice); }
    List& Slot(std::int64_t slice) { return slots_[static_cast<std::size_t>(slice % kSlots)]; }
    void Append(std::int64_t slice, const Entry& entry);
    void Link(std::int64_t slice, std::uint32_t node);
    void Free(std::uint32_t node);
    // Moves the overflow entries whose slice is before `upTo` into the ring.
    void Pull(std::int64_t upTo);
    // Empties one slice: due entries into `due`, stale ones dropped, the rest into `keepSlice`.
    template <class Keep>
    void Drain(std::int64_t slice, std::int64_t keepSlice, double limit, std::uint32_t frame, std::vector<Entry>& due,
               Keep& keep);

    std::vector<List> slots_ = std::vector<List>(kSlots);
    std::vector<Node> nodes_;
    std::uint32_t freeNodes_ = kNone;
    std::vector<Distant> overflow_;  // a min-heap
    std::uint64_t added_ = 0;
    std::int64_t cursor_ = 0;  // every slice before it is empty
    std::size_t size_ = 0;
};

template <class Keep>
void TimerWheel::TakeDue(double now, double tolerance, std::uint32_t frame, std::vector<Entry>& due, Keep&& keep) {
    if (size_ == 0) return;
    const double limit = now + tolerance;
    const std::int64_t target = SliceOf(limit);
    if (target < cursor_) return;
    const std::int64_t last = std::min(target, cursor_ + kSlots - 1);
    for (std::int64_t s = cursor_; s <= last; ++s) Drain(s, std::max(s, target), limit, frame, due, keep);
    cursor_ = target;
    if (!overflow_.empty() && overflow_.front().slice < cursor_ + kSlots) {
        Pull(cursor_ + kSlots);
        // Overflow entries that came due in a long jump sit in the current slice now.
        Drain(cursor_, cursor_, limit, frame, due, keep);
    }
}

template <class Keep>
void TimerWheel::Drain(std::int64_t slice, std::int64_t keepSlice, double limit, std::uint32_t frame,
                       std::vector<Entry>& due, Keep& keep) {
    List& slot = Slot(slice);
    std::uint32_t node = slot.head;
    if (node == kNone) return;
    slot = List{};  // detached: what stays is linked in again, behind anything added meanwhile
    while (node != kNone) {
        const std::uint32_t next = nodes_[node].next;
        const Entry& e = nodes_[node].entry;
        if (!keep(e)) {
            --size_;
            Free(node);
        } else if (e.deadline <= limit && e.queuedFrame != frame) {
            due.push_back(e);
            --size_;
            Free(node);
        } else {
            Link(keepSlice, node);  // not yet due, or queued this frame
        }
        node = next;
    }
}

}  // namespace engine
