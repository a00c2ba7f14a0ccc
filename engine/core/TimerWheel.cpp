#include "engine/core/TimerWheel.h"

#include <algorithm>

namespace engine {

void TimerWheel::Add(const Entry& entry) {
    ++size_;
    std::int64_t slice = std::max(SliceOf(entry.deadline), cursor_);
    if (slice - cursor_ >= kSlots) {
        overflow_.push_back(entry);
    } else {
        Slot(slice).push_back(entry);
    }
}

void TimerWheel::Pull(std::int64_t upTo) {
    auto stays = std::stable_partition(overflow_.begin(), overflow_.end(),
                                       [&](const Entry& e) { return SliceOf(e.deadline) >= upTo; });
    for (auto it = stays; it != overflow_.end(); ++it) {
        Slot(std::max(SliceOf(it->deadline), cursor_)).push_back(*it);
    }
    overflow_.erase(stays, overflow_.end());
}

}  // namespace engine
