#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::nrbf::detail {

// A small open-addressing hash map from non-zero 64-bit keys (node addresses, or object ids
// biased to be non-zero) to trivially copyable values: one allocation for the few dozen
// entries a save file has, and linear in size for large hostile streams. Internal to the
// reader and writer.
template <typename V>
class FlatMap {
public:
    explicit FlatMap(std::size_t expected = 16) {
        std::size_t capacity = 32;
        while (capacity < expected * 2) capacity *= 2;
        slots_.resize(capacity);
    }

    // The stored value, or nullptr when the key is absent. Pointers returned here and by
    // Insert stay valid until the next Insert (which may grow the table).
    V* Find(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == 0) return nullptr;
        }
    }

    // Inserts unless present; returns the stored value and whether it was inserted.
    std::pair<V*, bool> Insert(std::uint64_t key, V value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == key) return {&slots_[i].value, false};
            if (slots_[i].key == 0) {
                slots_[i].key = key;
                slots_[i].value = value;
                ++size_;
                return {&slots_[i].value, true};
            }
        }
    }

    static std::uint64_t IdKey(std::int32_t id) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) + 1;
    }
    static std::uint64_t PointerKey(const void* p) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        V value{};
    };

    static std::uint64_t Hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return k;
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        size_ = 0;
        for (const Slot& s : old) {
            if (s.key != 0) Insert(s.key, s.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace engine::nrbf::detail
