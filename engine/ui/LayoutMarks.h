#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Which nodes of the interface layout's walk must be visited on the next layout: a node whose
// inputs changed is marked together with every node above it, so that the walk passes over a
// whole unmarked subtree. Rectangles hold it shared, by node and generation, so that a mark
// from a rectangle of an earlier walk (or one outliving the layout) is simply ignored.
class LayoutMarks {
public:
    // Starts a new walk over `count` nodes, each a canvas's own until LinkToParent: every node
    // marked, none held, and every earlier generation stale. Returns the new generation.
    std::uint64_t Reset(std::size_t count);
    void LinkToParent(int node, int parent) { parents_[static_cast<std::size_t>(node)] = parent; }
    std::uint64_t generation() const { return generation_; }

    // Marks `node` and the nodes above it; ignored for another generation or while the layout
    // itself writes.
    void Mark(int node, std::uint64_t generation) {
        if (generation == generation_ && !writing_) MarkUp(node);
    }
    bool marked(int node) const { return marked_[static_cast<std::size_t>(node)] != 0; }
    void Clear(int node) { marked_[static_cast<std::size_t>(node)] = 0; }

    // A held node is marked again after every walk: for inputs that cannot tell of their change
    // (a nested canvas's size, a disabled rectangle that may be shown without being told).
    void Hold(int node, std::uint64_t generation, bool held);
    void MarkHeld();

    // While the layout writes the transforms it owns, their writes are not changes.
    void SetWriting(bool writing) { writing_ = writing; }

    // How many walks have ended: what was noted during one pass is for that pass's walk only.
    std::uint64_t pass() const { return pass_; }
    void EndPass() { ++pass_; }

private:
    void MarkUp(int node);

    std::vector<int> parents_;
    std::vector<std::uint8_t> marked_;
    std::vector<std::uint8_t> heldFlags_;
    std::vector<int> held_;
    std::uint64_t generation_ = 0;
    std::uint64_t pass_ = 0;
    bool writing_ = false;
};

}  // namespace engine
