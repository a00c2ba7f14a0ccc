/*
 * Turns a binary object stream into a tree of shared nodes and reports malformed input as an
 * NrbfError with a byte offset. Parsing takes two passes: the first reads records in stream order,
 * registers nodes by object id and parks references, because a target may be defined later. The
 * second, started once MessageEnd is reached, fills the parked slots, checks their types and
 * rejects cycles and excessive depth. Limits on nesting, slots and remaining bytes are applied
 * before the matching recursion or allocation. Decoded class metadata is kept in a per-thread
 * cache that outlives each parse.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/NrbfFlatMap.h"
#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

// Masks to one byte, so the result is at most four characters plus the terminator and fits the
// buffer. For example 10 gives "0x0A".
std::string Hex(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value & 0xFFu);
    return buffer;
}

// Takes the raw byte because callers test it before knowing whether it is a valid record type;
// other numbers fall to the default.
bool IsClassRecord(std::uint8_t rt) {
    switch (static_cast<RecordType>(rt)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return true;
        default: return false;
    }
}

// Used for top-level records only. ReadSlot does not accept arrays inline, so a member or element
// reaches an array through a MemberReference.
bool IsArrayRecord(std::uint8_t rt) {
    switch (static_cast<RecordType>(rt)) {
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

// The record numbers have a gap: 18, 19 and 20 are unknown, as is everything above 22. RecordName
// prints those in hex.
bool IsKnownRecord(std::uint8_t rt) { return rt <= 17 || rt == 21 || rt == 22; }

// "ClassWithId record", "unknown record type 0x20".
std::string RecordName(std::uint8_t rt) {
    if (!IsKnownRecord(rt)) return "unknown record type " + Hex(rt);
    return ToString(static_cast<RecordType>(rt)) + " record";
}

// A decimal as the reference writer writes it (invariant culture): [-]digits[.digits].
bool IsDecimalText(const std::string& s) {
    // Accepts "7" and "-12.50". Rejects "", "-", ".5", "5.", "1.2.3", "+1" and "1e5".
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = 0;
    bool dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            // Digits are counted on both sides of the dot. The dot branch below needs at least one
            // before it, which is what rejects ".5".
            ++digits;
        } else if (s[i] == '.' && !dot && digits > 0) {
            dot = true;
        } else {
            return false;
        }
    }
    // The digit count is tested first, so back() is never called on an empty string.
    return digits > 0 && s.back() != '.';
}

// Holds the state of one parse. Run is the entry point and is meant to be called once, since the
// position, the node table and the slot count are not reset.
class Parser {
public:
    Parser(std::span<const std::uint8_t> data, const ReaderLimits& limits) : data_(data), limits_(limits) {
        // The slot budget is data size times slotsPerInputByte plus slotSlack. With 100 bytes, 4
        // slots per byte and a slack of 1000 it would be 1400. The division tests for overflow
        // before multiplying and saturates to the largest size; the max with 1 avoids dividing by
        // zero.
        const std::size_t perByte = limits.slotsPerInputByte;
        slotBudget_ = data.size() > (std::numeric_limits<std::size_t>::max() - limits.slotSlack) /
                                        std::max<std::size_t>(perByte, 1)
                          ? std::numeric_limits<std::size_t>::max()
                          : data.size() * perByte + limits.slotSlack;
    }

    Value Run();

private:
    enum class Kind : std::uint8_t { String, Object, Array };
    // Used by Resolve for its depth-first walk. Meeting a Visiting node through a reference means
    // the walk has come back to a node it is still inside.
    enum class State : std::uint8_t { New, Visiting, Done };

    // A MemberReference waiting for its target: slot `index` of the owner's values or
    // elements, typed by `expected` (nullptr when the owner declared no types).
    struct Pending {
        // Entries are appended as slots are read, so the indexes within one owner ascend. Resolve
        // depends on that order.
        std::uint32_t index;
        std::int32_t target;
        std::size_t offset;
        // Points into the owner's ClassInfo or its array's elementType. The owner's entry keeps
        // those alive until Resolve has used the pointer.
        const TypeInfo* expected;
    };

    // One node of the graph. Only the pointer that matches kind is set, and pending lists the
    // slots of this node alone, not those of nodes nested in it.
    struct Entry {
        Kind kind;
        std::size_t offset;
        std::shared_ptr<StringObject> string;
        std::shared_ptr<Object> object;
        std::shared_ptr<Array> array;
        std::vector<Pending> pending;
        State state = State::New;
        std::size_t height = 1;  // longest chain of nodes from here down, this one included

        // The Value shares the node instead of copying it. A parent can therefore take it during
        // the first pass and still see the references that Resolve writes into the node later.
        Value AsValue() const {
            switch (kind) {
                case Kind::String: return Value(std::shared_ptr<const StringObject>(string));
                case Kind::Object: return Value(std::shared_ptr<const Object>(object));
                case Kind::Array: return Value(std::shared_ptr<const Array>(array));
            }
            return {};
        }
    };

    // Bounds the recursion from ReadClassRecord through ReadSlot and back, so deep inline nesting
    // ends in an error instead of exhausting the stack. The destructor lowers the count on every
    // way out of the reading method.
    class DepthGuard {
    public:
        DepthGuard(Parser& p, std::size_t offset) : p_(p) {
            if (++p_.depth_ > p_.limits_.maxDepth) {
                p_.Fail("records nested deeper than " + std::to_string(p_.limits_.maxDepth) + " levels", offset);
            }
        }
        ~DepthGuard() { --p_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        Parser& p_;
    };

    [[noreturn]] void Fail(const std::string& what, std::size_t offset) const { throw NrbfError(what, offset); }

    // Relies on pos_ never passing the end of the data; otherwise the unsigned subtraction would
    // wrap to a huge number. The readers keep this by checking before they advance.
    std::size_t Remaining() const { return data_.size() - pos_; }

    // Builds the message away from the hot path, so that Need stays one comparison and a rarely
    // taken branch.
    [[noreturn]] __attribute__((noinline)) void Truncated(std::size_t n, const char* what) const {
        Fail(std::string("unexpected end of data: ") + what + " needs " + std::to_string(n) + " byte(s), " +
                 std::to_string(Remaining()) + " left",
             pos_);
    }

    // Call this before indexing data_. Comparing n with what is left, instead of adding n to pos_,
    // cannot overflow.
    void Need(std::size_t n, const char* what) const {
        if (n > Remaining()) [[unlikely]]
            Truncated(n, what);
    }

    // Assembles little-endian bytes whatever the host's byte order: 34 12 gives 0x1234. Here n
    // must be at most 8, because a larger shift of a 64-bit value is undefined.
    std::uint64_t ReadLE(std::size_t n, const char* what) {
        Need(n, what);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += n;
        return v;
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }
    // Same byte order as ReadLE with the width fixed at four. The bytes are joined unsigned and
    // then cast, so FF FF FF FF becomes -1.
    std::int32_t I32(const char* what) {
        Need(4, what);
        const std::uint8_t* b = data_.data() + pos_;
        pos_ += 4;
        return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                         std::uint32_t{b[3]} << 24);
    }

    // A count or length field: an Int32 that must not be negative.
    std::size_t Count(const char* what) {
        // Taken before the read so that the error points at the field and not at the byte after
        // it.
        const std::size_t at = pos_;
        const std::int32_t n = I32(what);
        if (n < 0) Fail(std::string(what) + " is negative (" + std::to_string(n) + ")", at);
        return static_cast<std::size_t>(n);
    }

    // Call this before allocating slots. Some input is tiny for what it declares: a null run of
    // five bytes can stand for millions of elements, so the number of bytes left does not bound
    // the memory needed.
    void ChargeSlots(std::size_t n, std::size_t offset) {
        // slotsUsed_ never exceeds slotBudget_, so the subtraction cannot wrap, whereas adding n
        // first could overflow when the budget is saturated.
        if (n > slotBudget_ - slotsUsed_) {
            Fail("the stream declares " + std::to_string(slotsUsed_ + n) +
                     " member and element slots, more than a stream of " + std::to_string(data_.size()) +
                     " bytes may (limit " + std::to_string(slotBudget_) + ")",
                 offset);
        }
        slotsUsed_ += n;
    }

    std::string LengthPrefixedString(const char* what);
    PrimitiveType PrimitiveTypeByte(const char* what);
    BinaryType BinaryTypeByte(const char* what);
    TypeInfo AdditionalInfo(BinaryType type, const char* what);
    const std::string& Library(std::int32_t id, std::size_t offset);
    Value ReadPrimitive(PrimitiveType type, const char* what);

    bool SkimClassMetadata(RecordType type, std::size_t& end, std::vector<std::int32_t>& libraryIds) const;
    std::shared_ptr<const ClassInfo> FromCache(RecordType type);
    void ToCache(RecordType type, std::size_t start, const std::shared_ptr<const ClassInfo>& info);

    Entry& Register(std::int32_t id, Kind kind, std::size_t offset);
    void ReadLibrary();
    Entry& ReadClassRecord(std::uint8_t rt, std::size_t offset);
    Entry& ReadStringRecord(std::size_t offset);
    Entry& ReadArrayRecord(std::uint8_t rt, std::size_t offset);
    void ReadElements(Entry& owner, Array& array, std::size_t count);
    Value ReadSlot(const TypeInfo* expected, Entry& owner, std::uint32_t index);
    void CheckCompatible(const TypeInfo* expected, const Value& v, std::size_t offset) const;
    void Resolve(Entry& entry, std::size_t depth);

    std::span<const std::uint8_t> data_;
    ReaderLimits limits_;
    std::size_t pos_ = 0;
    // Counts the class and array records being read right now. It says nothing about depth reached
    // through references, which Resolve measures.
    std::size_t depth_ = 0;
    std::size_t slotsUsed_ = 0;
    std::size_t slotBudget_ = 0;
    Entry* FindEntry(std::int32_t id) {
        Entry** e = entries_.Find(detail::FlatMap<Entry*>::IdKey(id));
        return e ? *e : nullptr;
    }

    // Scratch list for FromCache, cleared on each call; keeping it as a field lets its storage be
    // reused from one class record to the next.
    std::vector<std::int32_t> skimmedLibraries_;
    // A deque because nested records append while an outer method still holds its Entry reference.
    // The pointers in entries_ rely on the same stability, which a vector would break when it
    // grows.
    std::deque<Entry> store_;              // every node in file order (stable addresses)
    detail::FlatMap<Entry*> entries_{64};  // object id -> node
    std::vector<std::string> libraryNames_;
    detail::FlatMap<std::uint32_t> libraries_{8};  // library id -> index in libraryNames_
};

// Reads a length in 7-bit groups, lowest first, then that many bytes of UTF-8. The bytes AC 02
// give 0x2C + (2 << 7) = 300. A length of zero yields an empty string.
std::string Parser::LengthPrefixedString(const char* what) {
    const std::size_t at = pos_;
    std::uint64_t length = 0;
    // Shortcut for lengths below 128, which take one byte. At the end of the data the test fails
    // too, and U8 in the loop below reports the truncation.
    if (pos_ < data_.size() && data_[pos_] < 0x80) {
        length = data_[pos_++];
    } else
        for (int k = 0;; ++k) {
            // Tested before a sixth byte is read. Five groups carry 35 bits, more than an Int32
            // holds, hence the 64-bit accumulator and the range check after the loop.
            if (k == 5) Fail(std::string("length prefix of ") + what + " is longer than 5 bytes", at);
            const std::uint8_t b = U8(what);
            length |= std::uint64_t{b & 0x7Fu} << (7 * k);
            if ((b & 0x80u) == 0) break;
        }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Fail(std::string("length of ") + what + " is out of range (" + std::to_string(length) + ")", at);
    }
    // Must come before subspan, whose behaviour is undefined when the count runs past the end.
    if (length > Remaining()) {
        Fail(std::string("unexpected end of data: ") + what + " of " + std::to_string(length) + " bytes exceeds the " +
                 std::to_string(Remaining()) + " bytes left",
             at);
    }
    auto bytes = data_.subspan(pos_, static_cast<std::size_t>(length));
    std::uint8_t any = 0;
    // ORs the bytes together so that one test tells whether any has its high bit set. Pure ASCII
    // text skips the UTF-8 validation that way.
    for (std::uint8_t b : bytes) any |= b;
    if (any >= 0x80) [[unlikely]] {
        if (auto bad = Utf8::FirstInvalid(bytes)) {
            Fail(std::string(what) + " is not valid UTF-8 (byte " + Hex(bytes[*bad]) + ")", pos_ + *bad);
        }
    }
    std::string s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    pos_ += bytes.size();
    return s;
}

PrimitiveType Parser::PrimitiveTypeByte(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t b = U8(what);
    const auto t = static_cast<PrimitiveType>(b);
    if (!IsValuePrimitive(t)) {
        // Codes 17 and 18 have a name although they are not value types, so the message adds that
        // name to the hex byte.
        Fail(std::string(what) + " is not a primitive value type (" + Hex(b) +
                 (b == 17 || b == 18 ? ", " + ToString(t) : std::string()) + ")",
             at);
    }
    return t;
}

BinaryType Parser::BinaryTypeByte(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t b = U8(what);
    // Checked before the cast, so the switches over BinaryType that follow only see values inside
    // the enumeration's range.
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(std::string("unknown binary type ") + Hex(b) + " for " + what, at);
    }
    return static_cast<BinaryType>(b);
}

// Library ids are local to a stream and must be declared before use. The returned reference points
// into a vector that ReadLibrary can reallocate, so copy the string before reading further, as the
// callers here do.
const std::string& Parser::Library(std::int32_t id, std::size_t offset) {
    const std::uint32_t* index = libraries_.Find(detail::FlatMap<std::uint32_t>::IdKey(id));
    if (!index) {
        Fail("library id " + std::to_string(id) + " is not declared by an earlier BinaryLibrary", offset);
    }
    return libraryNames_[*index];
}

// Reads the extra data that follows a binary type code: one byte for the two primitive kinds, a
// name for a system class, a name and a library id for other classes. The remaining kinds have
// none and consume nothing.
TypeInfo Parser::AdditionalInfo(BinaryType type, const char* what) {
    TypeInfo t;
    t.binaryType = type;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: t.primitiveType = PrimitiveTypeByte(what); break;
        case BinaryType::SystemClass: t.className = LengthPrefixedString("system class name"); break;
        case BinaryType::Class: {
            t.className = LengthPrefixedString("class name");
            const std::size_t at = pos_;
            t.libraryName = Library(I32("library id"), at);
            break;
        }
        default: break;
    }
    return t;
}

// Reads a bare value with no record type byte in front; the caller already knows the type from
// metadata, an array header or a MemberPrimitiveTyped byte.
Value Parser::ReadPrimitive(PrimitiveType type, const char* what) {
    const std::size_t at = pos_;
    switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t b = U8(what);
            // Other non-zero bytes are rejected and not read as true, since the tree could not
            // show that the byte was anything but 1.
            if (b > 1) Fail(std::string(what) + ": Boolean byte " + Hex(b) + " is neither 0 nor 1", at);
            return Primitive::Boolean(b != 0);
        }
        case PrimitiveType::Char: {
            Need(1, what);
            const std::uint8_t lead = data_[pos_];
            // The lead byte gives the sequence length: E2 82 AC is three bytes and yields U+20AC.
            // Leads from F0 up are refused because such code points do not fit one UTF-16 unit; 80
            // to BF are continuation bytes, and C0 and C1 could only begin overlong forms.
            const std::size_t n = lead < 0x80                      ? 1
                                  : (lead >= 0xC2 && lead <= 0xDF) ? 2
                                  : (lead >= 0xE0 && lead <= 0xEF) ? 3
                                                                   : 0;
            if (n == 0) Fail(std::string(what) + ": Char does not start a UTF-8 code unit (" + Hex(lead) + ")", at);
            Need(n, what);
            auto bytes = data_.subspan(pos_, n);
            if (Utf8::FirstInvalid(bytes)) Fail(std::string(what) + ": Char is not valid UTF-8", at);
            const std::u32string cp = Utf8::DecodeReplacing(bytes);
            pos_ += n;
            return Primitive::Char(static_cast<char16_t>(cp.at(0)));
        }
        case PrimitiveType::Decimal: {
            std::string text = LengthPrefixedString("Decimal");
            if (!IsDecimalText(text)) Fail(std::string(what) + ": Decimal text \"" + text + "\" is not a number", at);
            return Value::Decimal(std::move(text));
        }
        default: {
            // The remaining types have a fixed width, and their raw bits are passed on with the
            // type. A size of zero means the type has no such form.
            const std::size_t size = FixedSize(type);
            if (size == 0) Fail(std::string(what) + ": " + ToString(type) + " is not a primitive value type", at);
            return Primitive::FromBits(type, ReadLE(size, what));
        }
    }
}

// --- Class metadata cache ---------------------------------------------------------------------
//
// The same classes are read on every load of a save file. Their decoded metadata is kept per
// thread, keyed by the exact bytes of the class record's metadata (name, members, types,
// library ids) and the names those library ids have in the stream; on a hit the record is
// skipped and the shared, immutable ClassInfo reused. A hit is byte-for-byte identical to
// input that was fully checked before, so nothing is trusted that was not verified.

struct CachedClass {
    RecordType type{};
    std::vector<std::uint8_t> bytes;
    // Names in the order in which SkimClassMetadata collects the ids: class-typed members first,
    // the class's own library last.
    std::vector<std::string> libraries;
    std::shared_ptr<const ClassInfo> info;
};

// A ring of recent classes in which next marks the slot to overwrite. The two constants cap the
// metadata bytes kept as keys at 16 * 4096 = 65536 per thread.
struct ClassCache {
    static constexpr std::size_t kEntries = 16;
    static constexpr std::size_t kMaxBytes = 4096;
    CachedClass entries[kEntries];
    std::size_t next = 0;
};

ClassCache& TheClassCache() {
    // One cache per thread, so lookups and stores need no lock. It lasts until the thread ends and
    // keeps its ClassInfo objects alive across parses.
    thread_local ClassCache cache;
    return cache;
}

// Finds where the metadata that starts at pos_ ends without decoding it, collecting the
// library ids it names. False for anything irregular (the full parse then reports it).
bool Parser::SkimClassMetadata(RecordType type, std::size_t& end, std::vector<std::int32_t>& libraryIds) const {
    // Works on a local position, so pos_ stays put and a caller can still run the full parse from
    // the same place. p never exceeds the data size, which keeps the subtractions below from
    // wrapping.
    std::size_t p = pos_;
    auto skipString = [&]() {
        std::uint64_t length = 0;
        for (int k = 0;; ++k) {
            if (k == 5 || p >= data_.size()) return false;
            const std::uint8_t b = data_[p++];
            length |= std::uint64_t{b & 0x7Fu} << (7 * k);
            if ((b & 0x80u) == 0) break;
        }
        if (length > data_.size() - p) return false;
        p += static_cast<std::size_t>(length);
        return true;
    };
    auto int32 = [&](std::int32_t& v) {
        if (data_.size() - p < 4) return false;
        v = static_cast<std::int32_t>(std::uint32_t{data_[p]} | std::uint32_t{data_[p + 1]} << 8 |
                                      std::uint32_t{data_[p + 2]} << 16 | std::uint32_t{data_[p + 3]} << 24);
        p += 4;
        return true;
    };
    const bool system =
        type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    const bool typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    std::int32_t count = 0;
    // Every member name takes at least its one length byte, so a count above the bytes left cannot
    // be genuine. This also bounds the loops that follow.
    if (!skipString() || !int32(count) || count < 0 || static_cast<std::size_t>(count) > data_.size() - p) {
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (!skipString()) return false;
    }
    if (typed) {
        if (static_cast<std::size_t>(count) > data_.size() - p) return false;
        // The type codes of all members come first as one block and their extra data follows in
        // the same order, so one index walks the codes while p walks the extra data.
        const std::size_t kinds = p;
        p += static_cast<std::size_t>(count);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint8_t kind = data_[kinds + static_cast<std::size_t>(i)];
            switch (static_cast<BinaryType>(kind)) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (p >= data_.size()) return false;
                    ++p;
                    break;
                case BinaryType::SystemClass:
                    if (!skipString()) return false;
                    break;
                case BinaryType::Class: {
                    std::int32_t lib = 0;
                    if (!skipString() || !int32(lib)) return false;
                    libraryIds.push_back(lib);
                    break;
                }
                case BinaryType::String:
                case BinaryType::Object:
                case BinaryType::ObjectArray:
                case BinaryType::StringArray: break;
                default: return false;
            }
        }
    }
    // The class's own library id comes after all member data. System classes have none.
    if (!system) {
        std::int32_t lib = 0;
        if (!int32(lib)) return false;
        libraryIds.push_back(lib);
    }
    end = p;
    return true;
}

// Returns null on a miss and leaves pos_ where it was, so ReadClassRecord can decode from there.
// On a hit it moves pos_ past the metadata. It does not charge slots; the caller must.
std::shared_ptr<const ClassInfo> Parser::FromCache(RecordType type) {
    skimmedLibraries_.clear();
    std::size_t end = 0;
    if (!SkimClassMetadata(type, end, skimmedLibraries_)) return nullptr;
    const std::size_t size = end - pos_;
    for (const CachedClass& c : TheClassCache().entries) {
        // The cheap comparisons come first. The record type is part of the key because it is not
        // among the compared bytes, yet it decides how they are read.
        if (!c.info || c.type != type || c.bytes.size() != size ||
            std::memcmp(c.bytes.data(), data_.data() + pos_, size) != 0 ||
            c.libraries.size() != skimmedLibraries_.size()) {
            continue;
        }
        // Equal bytes are not enough, since library ids belong to one stream: id 2 may name one
        // library here and another in the stream that filled the cache. An undeclared id counts as
        // a mismatch, so the full parse reports it.
        bool same = true;
        for (std::size_t i = 0; i < skimmedLibraries_.size() && same; ++i) {
            const std::uint32_t* index = libraries_.Find(detail::FlatMap<std::uint32_t>::IdKey(skimmedLibraries_[i]));
            same = index && libraryNames_[*index] == c.libraries[i];
        }
        if (!same) continue;
        pos_ = end;
        return c.info;
    }
    return nullptr;
}

// Call this right after a successful full parse, with pos_ at the end of the metadata. The library
// lookup below dereferences without a test because Library has by then accepted each id.
void Parser::ToCache(RecordType type, std::size_t start, const std::shared_ptr<const ClassInfo>& info) {
    const std::size_t size = pos_ - start;
    if (size > ClassCache::kMaxBytes) return;
    // The library ids in the bytes, in order, resolved as this stream declares them.
    std::vector<std::int32_t> ids;
    std::size_t end = 0;
    // SkimClassMetadata starts at pos_, so the position is moved back for the call and then
    // restored.
    const std::size_t saved = pos_;
    pos_ = start;
    const bool ok = SkimClassMetadata(type, end, ids);
    pos_ = saved;
    // Stores only if the skim and the full parse agree on where the metadata ends; otherwise a
    // later hit would resume reading at the wrong byte.
    if (!ok || end != saved) return;
    ClassCache& cache = TheClassCache();
    CachedClass& slot = cache.entries[cache.next];
    // Slots are reused in turn, so the 17th stored class replaces the first. Objects that use a
    // replaced ClassInfo keep it through their own shared pointer.
    cache.next = (cache.next + 1) % ClassCache::kEntries;
    slot.type = type;
    slot.bytes.assign(data_.begin() + static_cast<std::ptrdiff_t>(start),
                      data_.begin() + static_cast<std::ptrdiff_t>(saved));
    slot.libraries.clear();
    for (std::int32_t id : ids) {
        slot.libraries.push_back(libraryNames_[*libraries_.Find(detail::FlatMap<std::uint32_t>::IdKey(id))]);
    }
    slot.info = info;
}

// Strings, objects and arrays share one id space, and a second definition is an error that names
// the first one's offset. The caller must set the node pointer matching kind before reading
// anything nested.
Parser::Entry& Parser::Register(std::int32_t id, Kind kind, std::size_t offset) {
    if (const Entry* first = FindEntry(id)) {
        Fail("object id " + std::to_string(id) + " is defined twice (first at byte offset " +
                 std::to_string(first->offset) + ")",
             offset);
    }
    Entry& e = store_.emplace_back();
    e.kind = kind;
    e.offset = offset;
    entries_.Insert(detail::FlatMap<Entry*>::IdKey(id), &e);
    return e;
}

void Parser::ReadLibrary() {
    const std::size_t at = pos_;
    const std::int32_t id = I32("library id");
    std::string name = LengthPrefixedString("library name");
    // The index the name will get. It is valid because the name is appended right after the insert
    // succeeds, keeping the map and the vector in step.
    const auto index = static_cast<std::uint32_t>(libraryNames_.size());
    if (!libraries_.Insert(detail::FlatMap<std::uint32_t>::IdKey(id), index).second) {
        Fail("library id " + std::to_string(id) + " is declared twice", at);
    }
    libraryNames_.push_back(std::move(name));
}

// Obtains the ClassInfo in one of three ways (an earlier object, the cache or a full decode),
// registers the object and then reads its members in order. Nested objects recurse through
// ReadSlot.
Parser::Entry& Parser::ReadClassRecord(std::uint8_t rt, std::size_t offset) {
    DepthGuard guard(*this, offset);
    const auto type = static_cast<RecordType>(rt);
    const std::int32_t id = I32("object id");
    std::shared_ptr<const ClassInfo> info;
    if (type == RecordType::ClassWithId) {
        const std::size_t at = pos_;
        const std::int32_t metadataId = I32("metadata id");
        // The source may be an object whose members are still being read, since objects are
        // registered before their members. A list node can thus refer to the metadata of the node
        // that encloses it.
        const Entry* source = FindEntry(metadataId);
        if (!source || source->kind != Kind::Object) {
            Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                     ", which no earlier class record declares",
                 at);
        }
        info = source->object->classInfo;
    } else if (auto cached = FromCache(type)) {
        info = std::move(cached);
        // The full decode charges the slots itself and ClassWithId is charged further down. Each
        // path charges an object once, before its values are allocated.
        ChargeSlots(info->memberNames.size(), offset);
    } else {
        const std::size_t start = pos_;
        auto ci = std::make_shared<ClassInfo>();
        ci->isSystemClass =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        ci->hasMemberTypes =
            type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        ci->name = LengthPrefixedString("class name");
        const std::size_t countAt = pos_;
        const std::size_t count = Count("member count");
        // Checked before reserve, so a huge count in a short stream fails without a large
        // allocation.
        if (count > Remaining()) {
            Fail("member count " + std::to_string(count) + " of class " + ci->name + " exceeds the " +
                     std::to_string(Remaining()) + " bytes left",
                 countAt);
        }
        ChargeSlots(count, countAt);
        ci->memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            ci->memberNames.push_back(LengthPrefixedString("member name"));
        }
        if (ci->hasMemberTypes) {
            Need(count, "member types");
            std::vector<BinaryType> kinds;
            kinds.reserve(count);
            // Needs two loops because the codes of all members precede the extra data. For a
            // Primitive and a String member there are two code bytes and then a single primitive
            // type byte.
            for (std::size_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeByte("a member type"));
            ci->memberTypes.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                ci->memberTypes.push_back(AdditionalInfo(kinds[i], "member type information"));
            }
        }
        if (!ci->isSystemClass) {
            const std::size_t at = pos_;
            ci->libraryName = Library(I32("library id"), at);
        }
        info = std::move(ci);
        // Stored only after every field has passed its checks, because a later hit skips them.
        ToCache(type, start, info);
    }

    // Registered before the members are read so that nested records can find this object's
    // metadata and a nested reuse of its id is caught.
    Entry& entry = Register(id, Kind::Object, offset);
    auto object = std::make_shared<Object>();
    entry.object = object;
    object->id = id;
    // The sign of the id carries this: -3 marks a value type instance, 3 does not.
    object->isValueType = id < 0;
    object->classInfo = info;

    const std::size_t count = info->memberNames.size();
    if (type == RecordType::ClassWithId) ChargeSlots(count, offset);
    // All slots start as null. Those whose reference is still pending stay null until Resolve
    // fills them.
    object->values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TypeInfo* declared = info->hasMemberTypes ? &info->memberTypes[i] : nullptr;
        // A member declared Primitive is stored bare, while any other member starts with a record
        // type byte. Sending one down the other path would misread every byte after it.
        if (declared && declared->binaryType == BinaryType::Primitive) {
            object->values[i] = ReadPrimitive(declared->primitiveType, "member value");
        } else {
            object->values[i] = ReadSlot(declared, entry, static_cast<std::uint32_t>(i));
        }
    }
    return entry;
}

// Opens no DepthGuard because a string contains no further records.
Parser::Entry& Parser::ReadStringRecord(std::size_t offset) {
    const std::int32_t id = I32("object id");
    std::string value = LengthPrefixedString("string");
    Entry& entry = Register(id, Kind::String, offset);
    entry.string = std::make_shared<StringObject>();
    entry.string->id = id;
    entry.string->value = std::move(value);
    return entry;
}

// Reads the header down to the element type, checks the total against the limits, registers the
// array and then reads its elements.
Parser::Entry& Parser::ReadArrayRecord(std::uint8_t rt, std::size_t offset) {
    DepthGuard guard(*this, offset);
    const auto type = static_cast<RecordType>(rt);
    const std::int32_t id = I32("object id");
    auto array = std::make_shared<Array>();
    array->id = id;
    std::size_t total = 0;

    if (type == RecordType::BinaryArray) {
        const std::size_t shapeAt = pos_;
        const std::uint8_t shape = U8("array shape");
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            Fail("unknown BinaryArray shape " + Hex(shape), shapeAt);
        }
        array->shape = static_cast<BinaryArrayType>(shape);
        const std::size_t rankAt = pos_;
        const std::size_t rank = Count("array rank");
        const bool rectangular =
            array->shape == BinaryArrayType::Rectangular || array->shape == BinaryArrayType::RectangularOffset;
        // Only the two rectangular shapes may have more than one dimension. The upper bound of 32
        // also keeps the lists of lengths and lower bounds short.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            Fail("array rank " + std::to_string(rank) + " is not valid for a " + ToString(array->shape) + " array",
                 rankAt);
        }
        Need(4 * rank, "array lengths");
        std::uint64_t product = 1;
        for (std::size_t i = 0; i < rank; ++i) {
            const std::size_t at = pos_;
            const std::size_t n = Count("array length");
            array->lengths.push_back(static_cast<std::int32_t>(n));
            // Both factors are below 2^31, so the 64-bit product cannot overflow before the test.
            // Lengths 65536 and 65536 give 4294967296 and fail at the second; a zero length makes
            // the total zero.
            product *= n;
            if (product > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail("array of " + std::to_string(rank) + " dimensions has too many elements", at);
            }
        }
        total = static_cast<std::size_t>(product);
        if (HasLowerBounds(array->shape)) {
            Need(4 * rank, "array lower bounds");
            for (std::size_t i = 0; i < rank; ++i) array->lowerBounds.push_back(I32("lower bound"));
        }
        array->elementType = AdditionalInfo(BinaryTypeByte("the element type"), "element type information");
    } else {
        const std::size_t at = pos_;
        total = Count("array length");
        array->lengths = {static_cast<std::int32_t>(total)};
        if (type == RecordType::ArraySinglePrimitive) {
            array->elementType = TypeInfo::Primitive(PrimitiveTypeByte("the element type"));
        } else if (type == RecordType::ArraySingleString) {
            array->elementType = TypeInfo::String();
        } else {
            array->elementType = TypeInfo::Object();
        }
        (void)at;
    }

    const bool primitive = array->elementType.binaryType == BinaryType::Primitive;
    if (primitive) {
        // Dividing avoids overflow: 1000 values of 4 bytes with 3999 bytes left fail, as 3999 / 4
        // is 999. Types without a fixed size count as one byte, which also keeps the divisor above
        // zero.
        const std::size_t size = std::max<std::size_t>(FixedSize(array->elementType.primitiveType), 1);
        if (total > Remaining() / size) {
            Fail("array of " + std::to_string(total) + " " + ToString(array->elementType.primitiveType) +
                     " values exceeds the " + std::to_string(Remaining()) + " bytes left",
                 offset);
        }
    }
    // For other element types this is the only bound on the total before the elements are
    // allocated, because null runs let few bytes cover many elements.
    ChargeSlots(total, offset);

    Entry& entry = Register(id, Kind::Array, offset);
    entry.array = array;
    // Primitive elements are packed one after another without record type bytes, so they bypass
    // ReadElements and cannot be null or references.
    if (primitive) {
        array->elements.reserve(total);
        for (std::size_t i = 0; i < total; ++i) {
            array->elements.emplace_back(ReadPrimitive(array->elementType.primitiveType, "array element"));
        }
    } else {
        ReadElements(entry, *array, total);
    }
    return entry;
}

// Fills the array from records, where one record covers one element except for null runs, which
// cover several.
void Parser::ReadElements(Entry& owner, Array& array, std::size_t count) {
    array.elements.resize(count);
    std::size_t i = 0;
    while (i < count) {
        const std::size_t at = pos_;
        Need(1, "an array element");
        // Only peeks at the byte; if it is not a null run, ReadSlot has to read it again as its
        // record type.
        const std::uint8_t rt = data_[pos_];
        if (rt == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
            rt == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            ++pos_;
            std::size_t n = 0;
            if (rt == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                n = U8("null count");
            } else {
                n = Count("null count");
            }
            // With 10 elements and 4 already read, a run of 7 is refused because 6 remain.
            // Refusing longer runs keeps i from passing count.
            if (n == 0 || n > count - i) {
                Fail("run of " + std::to_string(n) + " nulls does not fit the array's " + std::to_string(count - i) +
                         " remaining element(s)",
                     at);
            }
            i += n;  // the elements are already null
            continue;
        }
        array.elements[i] = ReadSlot(&array.elementType, owner, static_cast<std::uint32_t>(i));
        ++i;
    }
}

// Reads one member or element that starts with a record type byte. Inline values are checked
// against the declared type at once; a reference returns null for now and is checked in Resolve.
Value Parser::ReadSlot(const TypeInfo* expected, Entry& owner, std::uint32_t index) {
    std::size_t at = pos_;
    std::uint8_t rt = U8("a record type");
    // Library declarations may stand in front of the value. The offset is taken again after each,
    // so errors point at the value's own record.
    while (rt == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        at = pos_;
        rt = U8("a record type");
    }
    Value v;
    if (IsClassRecord(rt)) {
        v = ReadClassRecord(rt, at).AsValue();
    } else {
        switch (static_cast<RecordType>(rt)) {
            case RecordType::BinaryObjectString: v = ReadStringRecord(at).AsValue(); break;
            // A primitive in a slot not declared as one carries its own type byte. CheckCompatible
            // then decides whether the slot may hold it.
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType t = PrimitiveTypeByte("the MemberPrimitiveTyped type");
                v = ReadPrimitive(t, "MemberPrimitiveTyped value");
                break;
            }
            case RecordType::MemberReference: {
                const std::int32_t target = I32("reference id");
                // The target may come later in the stream, so only its id is noted, along with the
                // offset for error messages.
                owner.pending.push_back({index, target, at, expected});
                return {};
            }
            case RecordType::ObjectNull: return {};
            case RecordType::ObjectNullMultiple:
            case RecordType::ObjectNullMultiple256: Fail(RecordName(rt) + "s are only valid among array elements", at);
            // Array records end up here as well: an array is defined at the top level and
            // referenced from its slot.
            default:
                Fail("unexpected " + RecordName(rt) + " where a " +
                         (owner.kind == Kind::Array ? "array element" : "member value") + " was expected",
                     at);
        }
    }
    CheckCompatible(expected, v, at);
    return v;
}

// Compares kinds and primitive types, not class names. Null passes for every declaration, and a
// missing declaration accepts any value.
void Parser::CheckCompatible(const TypeInfo* expected, const Value& v, std::size_t offset) const {
    if (!expected || v.IsNull()) return;
    bool ok = true;
    switch (expected->binaryType) {
        case BinaryType::Primitive: ok = v.IsPrimitive() && v.primitive().type() == expected->primitiveType; break;
        case BinaryType::String: ok = v.IsString(); break;
        case BinaryType::PrimitiveArray:
            ok = v.IsArray() && v.array().elementType.binaryType == BinaryType::Primitive &&
                 v.array().elementType.primitiveType == expected->primitiveType;
            break;
        case BinaryType::StringArray: ok = v.IsArray() && v.array().elementType.binaryType == BinaryType::String; break;
        case BinaryType::ObjectArray:
            // Any array whose elements are not primitives is accepted, including one of strings,
            // in line with array covariance in .NET.
            ok = v.IsArray() && v.array().elementType.binaryType != BinaryType::Primitive;
            break;
        case BinaryType::Object:
        case BinaryType::SystemClass:
        case BinaryType::Class: break;  // any value (subclasses, boxed values, interfaces)
    }
    if (!ok) Fail("a value declared " + expected->Describe() + " holds " + v.Describe(), offset);
}

// Walks the graph depth first, fills pending slots and works out each node's height. Done nodes
// return at once, so a node shared by many parents is processed only once.
void Parser::Resolve(Entry& entry, std::size_t depth) {
    if (entry.state == State::Done) return;
    // Bounds this method's own recursion, which follows references that DepthGuard never sees.
    if (depth > limits_.maxDepth) {
        Fail("object graph nested deeper than " + std::to_string(limits_.maxDepth) + " levels", entry.offset);
    }
    entry.state = State::Visiting;
    // Strings have no slots, so they go straight to height 1 and Done.
    std::vector<Value>* slots = entry.kind == Kind::Object  ? &entry.object->values
                                : entry.kind == Kind::Array ? &entry.array->elements
                                                            : nullptr;
    std::size_t height = 1;
    if (slots) {
        std::size_t p = 0;
        for (std::size_t i = 0; i < slots->size(); ++i) {
            Entry* child = nullptr;
            // One forward index is enough because pending entries are sorted by slot. Visiting the
            // slots in any other order would leave references unfilled.
            if (p < entry.pending.size() && entry.pending[p].index == i) {
                const Pending& ref = entry.pending[p++];
                child = FindEntry(ref.target);
                if (!child) {
                    Fail("reference to object id " + std::to_string(ref.target) + ", which the stream does not define",
                         ref.offset);
                }
                // Cycles are refused because nodes own each other through shared pointers: a ring
                // would never be freed, and a recursive walk over the tree would not end.
                if (child->state == State::Visiting) {
                    Fail("reference cycle: object id " + std::to_string(ref.target) +
                             " refers back to itself through its members",
                         ref.offset);
                }
                Resolve(*child, depth + 1);
                Value v = child->AsValue();
                // The check put off by ReadSlot, now that the target's kind is known.
                CheckCompatible(ref.expected, v, ref.offset);
                (*slots)[i] = std::move(v);
            } else {
                const Value& v = (*slots)[i];
                // An inline child already sits in its slot but may have pending references of its
                // own. Its id leads back to the entry, which exists because reading the child
                // registered it.
                if (v.IsObject() || v.IsArray()) {
                    const std::int32_t id = v.IsObject() ? v.object().id : v.array().id;
                    child = FindEntry(id);
                    Resolve(*child, depth + 1);
                }
            }
            if (child) height = std::max(height, child->height + 1);
        }
    }
    entry.height = height;
    // The depth test misses chains below nodes that are already Done. With a limit of 3, a node
    // visited at depth 1 whose child is Done with height 3 gets height 4 and fails here.
    if (height > limits_.maxDepth) {
        Fail("object graph nested deeper than " + std::to_string(limits_.maxDepth) + " levels", entry.offset);
    }
    entry.state = State::Done;
}

// Reads the header and all records up to MessageEnd, then resolves. The order matters because a
// reference can only be judged undefined after the last record.
Value Parser::Run() {
    const std::uint8_t first = U8("the serialization header");
    if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        Fail("the stream does not start with a SerializedStreamHeader (found " + RecordName(first) + ")", 0);
    }
    const std::size_t rootAt = pos_;
    const std::int32_t rootId = I32("root id");
    // Read only to move past the field; its value is not used.
    I32("header id");
    const std::size_t versionAt = pos_;
    const std::int32_t major = I32("major version");
    const std::int32_t minor = I32("minor version");
    if (major != 1 || minor != 0) {
        Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), versionAt);
    }

    for (;;) {
        const std::size_t at = pos_;
        const std::uint8_t rt = U8("a record type (the stream has no MessageEnd)");
        if (rt == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
        if (rt == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
        } else if (IsClassRecord(rt)) {
            ReadClassRecord(rt, at);
        } else if (IsArrayRecord(rt)) {
            ReadArrayRecord(rt, at);
        } else if (rt == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
            ReadStringRecord(at);
        } else if (rt == static_cast<std::uint8_t>(RecordType::MethodCall) ||
                   rt == static_cast<std::uint8_t>(RecordType::MethodReturn)) {
            Fail("unsupported " + RecordName(rt) + " (a remoting message, not an object graph)", at);
        } else {
            Fail("unexpected " + RecordName(rt) + " at the top level", at);
        }
    }
    // Bytes after MessageEnd are an error unless the caller allows them, as when the stream is
    // embedded in a larger buffer.
    if (pos_ != data_.size() && !limits_.allowTrailingBytes) {
        Fail(std::to_string(data_.size() - pos_) + " byte(s) after MessageEnd", pos_);
    }

    // Looked up only now because the root may be defined by any record, including a nested one.
    Entry* root = FindEntry(rootId);
    if (!root) {
        Fail("the root object id " + std::to_string(rootId) + " is not defined by any record", rootAt);
    }
    Resolve(*root, 1);
    // Nodes the root does not reach are resolved too, so a dangling reference, type mismatch or
    // cycle among them also fails the parse. Nodes already Done cost one test.
    for (Entry& e : store_) Resolve(e, 1);
    // The returned Value shares ownership of its nodes, so the tree outlives the parser and its
    // tables.
    return root->AsValue();
}

}  // namespace

// Each call gets a fresh Parser, so ids and limits do not carry over between streams; only the
// class cache does. The bytes need to stay valid just for this call, because strings and cache
// keys are copied out.
Value NrbfReader::Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
    Parser parser(bytes, limits);
    return parser.Run();
}

}  // namespace engine::nrbf
