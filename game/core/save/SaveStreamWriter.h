#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/LengthPrefix.h"
#include "engine/serialization/NrbfTypes.h"
#include "engine/serialization/Utf8.h"

// Writes a save stream's values into a byte buffer through a raw cursor, for the record walk
// of SaveRecordCodec (which reads with SaveStreamReader over the same walk). Reserve makes
// room for the writes that follow it, which are then unchecked: the walk reserves the whole
// stream first. Finish cuts the buffer to what was written. The writer keeps a reference to
// `out` and a view of `library`: both must outlive it.
class SaveStreamWriter {
public:
    static constexpr bool kReading = false;

    // Appends to `out` after what it holds.
    SaveStreamWriter(std::vector<std::uint8_t>& out, std::string_view library)
        : out_(out), used_(out.size()), library_(library) {}

    // Room for the next n bytes; moves the cursor into the grown buffer.
    [[gnu::always_inline]] void Reserve(std::size_t n) {
        Sync();
        if (out_.size() - used_ < n) out_.resize(used_ + n);
        p_ = out_.data() + used_;
    }
    // The most bytes the library record takes.
    std::size_t LibraryBytes() const { return 1 + 4 + engine::nrbf::LengthPrefix::kMaxBytes + library_.size(); }

    [[gnu::always_inline]] void Fixed(std::uint8_t b) { *p_++ = b; }
    [[gnu::always_inline]] void Fixed(std::span<const std::uint8_t> bytes) {
        std::memcpy(p_, bytes.data(), bytes.size());
        p_ += bytes.size();
    }
    [[gnu::always_inline]] void FixedI32(std::int32_t v) { LE(static_cast<std::uint32_t>(v)); }
    void Library() { Value(library_); }

    [[gnu::always_inline]] void Value(std::int32_t v) { LE(static_cast<std::uint32_t>(v)); }
    [[gnu::always_inline]] void Value(std::int64_t v) { LE(static_cast<std::uint64_t>(v)); }
    [[gnu::always_inline]] void Value(float v) { LE(std::bit_cast<std::uint32_t>(v)); }
    [[gnu::always_inline]] void Value(bool v) { *p_++ = v ? 1 : 0; }
    // A length-prefixed string. Throws engine::nrbf::NrbfError for text that is not UTF-8 or
    // too long for a prefix (the buffer then holds a partial stream: the caller cuts it back).
    void Value(std::string_view s) {
        if (!engine::Utf8::IsValid(s)) ThrowNotUtf8();
        if (s.size() > 0x7FFFFFFF) ThrowTooLong();
        p_ = engine::nrbf::LengthPrefix::Write(p_, static_cast<std::uint32_t>(s.size()));
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    // One Boolean byte a flag.
    void Flags(const std::vector<bool>& v, std::size_t) {
        std::uint8_t* p = p_;  // a local cursor: the byte stores could alias a member
        const std::size_t n = v.size();
        std::size_t i = 0;
#if defined(__GLIBCXX__)
        // The bits' words directly, eight flags to a store, not one flag at a time through the
        // bit iterator.
        if constexpr (std::endian::native == std::endian::little) {
            const std::_Bit_type* words = v.begin()._M_p;
            constexpr std::size_t kWordBits = sizeof(std::_Bit_type) * 8;
            for (; i + 8 <= n; i += 8) {
                const auto bits = static_cast<std::uint8_t>(words[i / kWordBits] >> (i % kWordBits));
                std::memcpy(p + i, &kFlagBytes[bits], 8);
            }
        }
#endif
        for (auto it = v.begin() + static_cast<std::ptrdiff_t>(i); i < n; ++i, ++it) p[i] = *it ? 1 : 0;
        p_ = p + n;
    }

    // A MemberReference to the next id, or ObjectNull; whether the array is there.
    template <class T>
    [[gnu::always_inline]] bool Reference(const std::optional<T>& m, std::int32_t& next) {
        if (!m) {
            Fixed(static_cast<std::uint8_t>(engine::nrbf::RecordType::ObjectNull));
            return false;
        }
        Fixed(static_cast<std::uint8_t>(engine::nrbf::RecordType::MemberReference));
        FixedI32(next++);
        return true;
    }
    // The element count of a present array. Throws engine::nrbf::NrbfError past 2^31 - 1.
    template <class T>
    std::size_t Count(const std::optional<std::vector<T>>& m, std::size_t) {
        if (m->size() > 0x7FFFFFFFu) ThrowTooManyElements();
        FixedI32(static_cast<std::int32_t>(m->size()));
        return m->size();
    }

    void Finish();

private:
    void Sync() {
        if (p_) used_ = static_cast<std::size_t>(p_ - out_.data());
    }
    template <class U>
    [[gnu::always_inline]] void LE(U v) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p_, &v, sizeof v);
            p_ += sizeof v;
        } else {
            for (std::size_t i = 0; i < sizeof v; ++i) *p_++ = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    // The Boolean bytes of eight flags (flag 0 in the lowest bit) as one little-endian word.
    static constexpr std::array<std::uint64_t, 256> kFlagBytes = [] {
        std::array<std::uint64_t, 256> table{};
        for (std::size_t b = 0; b < 256; ++b) {
            for (std::size_t k = 0; k < 8; ++k) {
                if ((b >> k) & 1u) table[b] |= std::uint64_t{1} << (8 * k);
            }
        }
        return table;
    }();
    [[noreturn]] static void ThrowNotUtf8();
    [[noreturn]] static void ThrowTooLong();
    [[noreturn]] static void ThrowTooManyElements();

    std::vector<std::uint8_t>& out_;
    std::size_t used_;
    std::uint8_t* p_ = nullptr;
    std::string_view library_;
};
