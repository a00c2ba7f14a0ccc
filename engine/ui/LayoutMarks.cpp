/*
 * Keeps the marks in flat arrays indexed by node, with parent links that end at -1, where MarkUp
 * stops.
 */
#include "engine/ui/LayoutMarks.h"

#include <algorithm>

namespace engine {

std::uint64_t LayoutMarks::Reset(std::size_t count) {
    parents_.assign(count, -1);
    marked_.assign(count, 1);
    heldFlags_.assign(count, 0);
    held_.clear();
    writing_ = false;
    return ++generation_;
}

void LayoutMarks::MarkUp(int node) {
    for (int i = node; i >= 0; i = parents_[static_cast<std::size_t>(i)]) marked_[static_cast<std::size_t>(i)] = 1;
}

void LayoutMarks::Hold(int node, std::uint64_t generation, bool held) {
    if (generation != generation_) return;
    std::uint8_t& flag = heldFlags_[static_cast<std::size_t>(node)];
    // Repeating the current state changes nothing, so held_ lists a node at most once and the
    // erase below finds it.
    if ((flag != 0) == held) return;
    flag = held ? 1 : 0;
    if (held) {
        held_.push_back(node);
        MarkUp(node);
    } else {
        held_.erase(std::find(held_.begin(), held_.end(), node));
    }
}

void LayoutMarks::MarkHeld() {
    for (int node : held_) MarkUp(node);
}

}  // namespace engine
