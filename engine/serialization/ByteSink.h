#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/serialization/LengthPrefix.h"

namespace engine::nrbf {

// Appends little-endian values to a byte buffer through a raw cursor. The buffer is grown
// ahead of the cursor; Finish cuts it to the bytes written, Abandon back to what it held.
// The sink keeps a reference to `out`, which must outlive it; until Finish or Abandon, `out`
// also holds unwritten room past the cursor. Nothing here throws but std::bad_alloc.
class ByteSink {
public:
    // [out] out: appended to; what it held before stays in front.
    explicit ByteSink(std::vector<std::uint8_t>& out, std::size_t expected = 2048) : out_(out), start_(out.size()) {
        out_.resize(start_ + expected);
        p_ = out_.data() + start_;
        end_ = out_.data() + out_.size();
    }

    // Room for n more bytes.
    void Ensure(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) >= n) return;
        const std::size_t used = static_cast<std::size_t>(p_ - out_.data());
        out_.resize(std::max(out_.size() * 2, used + n + 256));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void U8(std::uint8_t v) {
        Ensure(1);
        *p_++ = v;
    }
    // The n low bytes of v, least significant first.
    void LE(std::uint64_t v, std::size_t n) {
        Ensure(8);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p_, &v, 8);
        } else {
            for (std::size_t i = 0; i < 8; ++i) p_[i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
        p_ += n;
    }
    void I32(std::int32_t v) { LE(static_cast<std::uint32_t>(v), 4); }
    void I64(std::int64_t v) { LE(static_cast<std::uint64_t>(v), 8); }
    void F32(float v) { LE(std::bit_cast<std::uint32_t>(v), 4); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Bytes(const void* data, std::size_t n) {
        Ensure(n);
        std::memcpy(p_, data, n);
        p_ += n;
    }
    void Bytes(const std::vector<std::uint8_t>& bytes) { Bytes(bytes.data(), bytes.size()); }
    // The LengthPrefix of the size, then the bytes. The caller keeps `s` under 2^31 bytes.
    void LengthPrefixed(std::string_view s) {
        Ensure(LengthPrefix::kMaxBytes + s.size());
        p_ = LengthPrefix::Write(p_, static_cast<std::uint32_t>(s.size()));
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }

    // Bytes written since the sink was made.
    std::size_t written() const { return static_cast<std::size_t>(p_ - out_.data()) - start_; }
    void Finish() { out_.resize(static_cast<std::size_t>(p_ - out_.data())); }
    void Abandon() { out_.resize(start_); }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t start_;
    std::uint8_t* p_;
    std::uint8_t* end_;
};

}  // namespace engine::nrbf
