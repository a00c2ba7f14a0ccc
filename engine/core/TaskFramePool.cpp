/*
 * Recycles memory blocks through per-thread lists, one per 64-byte size class. Allocate pops a
 * block or asks the heap, and Free pushes it back, using the block's own first bytes as the link.
 */
#include "engine/core/TaskFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    ~FreeLists() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeFrame* f = heads[c]) {
                heads[c] = f->next;
                ::operator delete(f);
            }
        }
    }
};

thread_local FreeLists lists;

// The class of a frame of `size` bytes; kClasses when too large to pool.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* TaskFramePool::Allocate(std::size_t size) {
    // Sizes 65 to 128 give class 1; 4096 gives 63, the last pooled one, and 4097 goes to the heap.
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        return f;
    }
    // Allocates the full class size, so a recycled block fits every size of its class.
    return ::operator new((c + 1) * kGranule);
}

void TaskFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
}

}  // namespace engine
