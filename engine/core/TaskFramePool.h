#pragma once

#include <cstddef>

namespace engine {

// Where the coroutine frames of tasks live: freed frames are kept in free lists by size
// (64-byte classes up to 4 KiB) and handed out again, so that a routine started again and
// again (a wait, an item's next state) costs no allocation once warm. One pool per thread;
// larger frames go to the heap directly.
class TaskFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
