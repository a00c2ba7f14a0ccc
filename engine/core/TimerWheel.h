#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Pending timed waits, bucketed by deadline into a ring of small time slices (a timing
// wheel); deadlines beyond the ring's horizon wait in an overflow list until they come
// within it. Adding a wait and taking a due one are O(1), which keeps thousands of waiting
// tasks cheap. Due waits come out bucket by bucket, in the order they were added within a
// bucket: deterministic, and ordered by deadline to within one slice.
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

private:
    static std::int64_t SliceOf(double t) { return static_cast<std::int64_t>(t / kSlice); }
    std::vector<Entry>& Slot(std::int64_t slice) { return slots_[static_cast<std::size_t>(slice % kSlots)]; }
    void Pull(std::int64_t upTo);
    // Empties one slice: due entries into `due`, stale ones dropped, the rest into `keepSlice`.
    template <class Keep>
    void Drain(std::int64_t slice, std::int64_t keepSlice, double limit, std::uint32_t frame,
               std::vector<Entry>& due, Keep& keep);

    std::vector<std::vector<Entry>> slots_ = std::vector<std::vector<Entry>>(kSlots);
    std::vector<Entry> overflow_;
    std::vector<Entry> scratch_;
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
    if (!overflow_.empty()) {
        Pull(cursor_ + kSlots);
        // Overflow entries that came due in a long jump sit in the current slice now.
        Drain(cursor_, cursor_, limit, frame, due, keep);
    }
}

template <class Keep>
void TimerWheel::Drain(std::int64_t slice, std::int64_t keepSlice, double limit, std::uint32_t frame,
                       std::vector<Entry>& due, Keep& keep) {
    auto& slot = Slot(slice);
    if (slot.empty()) return;
    scratch_.clear();
    scratch_.swap(slot);
    for (const Entry& e : scratch_) {
        if (!keep(e)) {
            --size_;
        } else if (e.deadline <= limit && e.queuedFrame != frame) {
            due.push_back(e);
            --size_;
        } else {
            Slot(keepSlice).push_back(e);  // not yet due, or queued this frame
        }
    }
}

}  // namespace engine
