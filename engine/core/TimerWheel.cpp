/*
 * Files each timed wait into a ring slot chosen by its slice, or into a min-heap when it lies too
 * far ahead, from where Pull feeds the ring as the cursor advances. Slot lists link pool nodes by
 * index, and Append reuses freed nodes before growing the pool.
 */
#include "engine/core/TimerWheel.h"

#include <algorithm>
#include <functional>

namespace engine {

void TimerWheel::Add(const Entry& entry) {
    ++size_;
    // A deadline behind the cursor joins the cursor's slice, since earlier slices are not visited
    // again. With cursor_ at 100, slices 100 to 16483 fit the ring; 16484 would share slot 100, so
    // it goes to the heap.
    const std::int64_t slice = std::max(SliceOf(entry.deadline), cursor_);
    if (slice - cursor_ >= kSlots) {
        overflow_.push_back({slice, added_++, entry});
        std::push_heap(overflow_.begin(), overflow_.end(), std::greater<>());
    } else {
        Append(slice, entry);
    }
}

std::size_t TimerWheel::footprintBytes() const {
    return sizeof *this + slots_.capacity() * sizeof(List) + nodes_.capacity() * sizeof(Node) +
           overflow_.capacity() * sizeof(Distant);
}

void TimerWheel::Append(std::int64_t slice, const Entry& entry) {
    std::uint32_t node = freeNodes_;
    if (node != kNone) {
        freeNodes_ = nodes_[node].next;
        nodes_[node].entry = entry;
    } else {
        node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({entry, kNone});
    }
    Link(slice, node);
}

void TimerWheel::Link(std::int64_t slice, std::uint32_t node) {
    List& slot = Slot(slice);
    nodes_[node].next = kNone;
    if (slot.tail == kNone) {
        slot.head = node;
    } else {
        nodes_[slot.tail].next = node;
    }
    slot.tail = node;
}

void TimerWheel::Free(std::uint32_t node) {
    nodes_[node].next = freeNodes_;
    freeNodes_ = node;
}

void TimerWheel::Pull(std::int64_t upTo) {
    while (!overflow_.empty() && overflow_.front().slice < upTo) {
        std::pop_heap(overflow_.begin(), overflow_.end(), std::greater<>());
        const Distant& d = overflow_.back();
        Append(std::max(d.slice, cursor_), d.entry);
        overflow_.pop_back();
    }
}

}  // namespace engine
