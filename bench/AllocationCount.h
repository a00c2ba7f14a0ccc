#pragma once

// Counts the program's heap allocations: the frame benchmarks report how many a frame
// makes once warm (the engine's aim is none). Include in exactly one source of a program:
// it replaces the global operator new.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_alloc {

inline std::atomic<std::uint64_t> count{0};

inline void* Allocate(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    count.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Allocations so far.
inline std::uint64_t Allocations() { return count.load(std::memory_order_relaxed); }

}  // namespace bench_alloc

void* operator new(std::size_t size) { return bench_alloc::Allocate(size); }
void* operator new[](std::size_t size) { return bench_alloc::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return bench_alloc::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return bench_alloc::AllocateAligned(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
