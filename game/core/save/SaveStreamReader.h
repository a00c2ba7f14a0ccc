#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/serialization/NrbfTypes.h"
#include "engine/serialization/Utf8.h"

// Reads what SaveStreamWriter writes, for the record walk of SaveRecordCodec: every read
// checks the bytes against what the writer would have written. Any difference fails the read
// for good (nothing is thrown): the rest of the input is then out of reach, so every later
// read fails at once, and AtEnd tells at the close whether all of it matched. Values read
// after a failure are unspecified. The reader views the caller's bytes: they must outlive it.
// With kChecked false, every read trusts that its bytes are there: such a reader is only made
// by Unchecked for a span the caller has checked once (Holds).
template <bool kChecked = true>
class SaveStreamReader {
public:
    static constexpr bool kReading = true;

    explicit SaveStreamReader(std::span<const std::uint8_t> b) : p_(b.data()), end_(b.data() + b.size()), last_(end_) {}

    // Whether the next n bytes are there (without failing the read).
    [[gnu::always_inline]] bool Holds(std::size_t n) const { return static_cast<std::size_t>(end_ - p_) >= n; }
    // A reader for the next bytes, as many as Holds has found; Resume takes its place back.
    [[gnu::always_inline]] SaveStreamReader<false> Unchecked() const {
        SaveStreamReader<false> u(*this);
        return u;
    }
    [[gnu::always_inline]] void Resume(const SaveStreamReader<false>& u) {
        p_ = u.p_;
        if (!u.ok_) Fail();  // past a failure the rest is out of reach, as in a checked read
    }

    // Whether every read so far matched and the input is used up.
    bool AtEnd() const { return ok_ && p_ == last_; }
    // Fails the read from here on (a value read was not the one the writer writes).
    void Fail() {
        ok_ = false;
        end_ = p_;
    }

    [[gnu::always_inline]] void Fixed(std::uint8_t v) {
        if (Has(1) && *p_ == v)
            ++p_;
        else
            Fail();
    }
    [[gnu::always_inline]] void Fixed(std::span<const std::uint8_t> bytes) {
        if (Has(bytes.size()) && std::memcmp(p_, bytes.data(), bytes.size()) == 0)
            p_ += bytes.size();
        else
            Fail();
    }
    [[gnu::always_inline]] void FixedI32(std::int32_t v) {
        if (static_cast<std::int32_t>(LE<std::uint32_t>()) != v) Fail();
    }
    void Library() { (void)Text(); }

    [[gnu::always_inline]] void Value(std::int32_t& v) { v = static_cast<std::int32_t>(LE<std::uint32_t>()); }
    [[gnu::always_inline]] void Value(std::int64_t& v) { v = static_cast<std::int64_t>(LE<std::uint64_t>()); }
    [[gnu::always_inline]] void Value(float& v) { v = std::bit_cast<float>(LE<std::uint32_t>()); }
    [[gnu::always_inline]] void Value(bool& v) {
        const std::uint8_t b = U8();
        if (b > 1) Fail();
        v = b != 0;
    }
    void Value(std::string& s) {
        const std::string_view text = Text();
        s.clear();
        s.append(text.data(), text.size());  // within the capacity: no allocation, no aliasing checks
    }
    // n Boolean bytes, each 0 or 1.
    void Flags(std::vector<bool>& v, std::size_t n) {
        if (!Has(n)) return;
        if (!ReadFlags(p_, n, v)) {
            Fail();
            return;
        }
        p_ += n;
    }

    template <class T>
    [[gnu::always_inline]] bool Reference(std::optional<T>& m, std::int32_t& next) {
        const std::uint8_t rt = U8();
        if (rt == static_cast<std::uint8_t>(engine::nrbf::RecordType::ObjectNull)) {
            m.reset();
            return false;
        }
        if (rt != static_cast<std::uint8_t>(engine::nrbf::RecordType::MemberReference)) Fail();
        FixedI32(next++);
        if (!m) m.emplace();  // a record read into again keeps its arrays' storage
        return ok_;
    }
    // A count of elements of at least `minBytes` each that the rest can hold; the array is
    // sized to it (flags are filled by Flags).
    template <class T>
    std::size_t Count(std::optional<std::vector<T>>& m, std::size_t minBytes) {
        const auto n = static_cast<std::int32_t>(LE<std::uint32_t>());
        if (n < 0 || static_cast<std::size_t>(n) > static_cast<std::size_t>(end_ - p_) / minBytes) {
            Fail();
            return 0;
        }
        if constexpr (!std::is_same_v<T, bool>) m->resize(static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
    }

private:
    template <bool>
    friend class SaveStreamReader;
    template <bool kOther>
    explicit SaveStreamReader(const SaveStreamReader<kOther>& r) : p_(r.p_), end_(r.end_), last_(r.last_), ok_(r.ok_) {}

    [[gnu::always_inline]] bool Has(std::size_t n) {
        if constexpr (!kChecked) return true;
        if (static_cast<std::size_t>(end_ - p_) >= n) return true;
        Fail();
        return false;
    }
    [[gnu::always_inline]] std::uint8_t U8() { return Has(1) ? *p_++ : 0; }
    template <class U>
    [[gnu::always_inline]] U LE() {
        U v = 0;
        if (!Has(sizeof v)) return 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p_, sizeof v);
        } else {
            for (std::size_t i = 0; i < sizeof v; ++i) v |= static_cast<U>(U{p_[i]} << (8 * i));
        }
        p_ += sizeof v;
        return v;
    }
    // n Boolean bytes into `v`, eight at a time: each byte 0 or 1, and most of them 0.
    static bool ReadFlags(const std::uint8_t* p, std::size_t n, std::vector<bool>& flags) {
        flags.assign(n, false);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word == 0) continue;
            if ((word & ~0x0101010101010101ull) != 0) return false;
#if defined(__GLIBCXX__)
            if constexpr (std::endian::native == std::endian::little) {
                // Byte k (0 or 1) to bit k: the product puts each at 56 + k with no carries.
                constexpr std::size_t kWordBits = sizeof(std::_Bit_type) * 8;
                const auto bits = static_cast<std::_Bit_type>((word * 0x0102040810204080ull) >> 56);
                flags.begin()._M_p[i / kWordBits] |= bits << (i % kWordBits);
                continue;
            }
#endif
            for (std::size_t k = 0; k < 8; ++k) {
                if (p[i + k] != 0) flags[i + k] = true;
            }
        }
        for (; i < n; ++i) {
            if (p[i] == 0) continue;
            if (p[i] != 1) return false;
            flags[i] = true;
        }
        return true;
    }
    // A length-prefixed UTF-8 string whose prefix is the shortest one (as written).
    std::string_view Text() {
        std::uint32_t n = 0;
        for (int k = 0; k < 5; ++k) {
            const std::uint8_t b = U8();
            if ((k == 4 && b > 0x07) || (k > 0 && b == 0)) {
                Fail();  // beyond 31 bits, or a longer prefix than needed
                return {};
            }
            n |= std::uint32_t{b & 0x7Fu} << (7 * k);
            if ((b & 0x80u) == 0) break;
        }
        if (!Has(n)) return {};
        std::string_view s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        if (!engine::Utf8::IsValid(s)) Fail();
        return s;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    const std::uint8_t* last_;
    bool ok_ = true;
};
