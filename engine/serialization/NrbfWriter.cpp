/*
 * Serialises a value tree by appending records to the caller's byte vector. Run writes the header
 * and then works through a queue: each queued node becomes a top-level record, and its members
 * either go inline or put further nodes on the queue. All steps share one id counter and one
 * node-to-id map, so shared nodes and cycles end as references. Class and library tables, filled
 * as records are written, decide whether a definition is spelled out or named by its id. Failures
 * are exceptions, after which Write cuts the buffer back.
 */
#include "engine/serialization/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/serialization/ByteSink.h"
#include "engine/serialization/NrbfFlatMap.h"
#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

// Bounds the recursion between WriteObject and WriteValueRecord, which happens only for value
// types; other objects and arrays go through the queue and add no depth. The error text in
// WriteObject spells out the same number.
constexpr std::size_t kMaxInlineDepth = 64;

// Writes through a raw cursor into `out`, which is grown ahead of the cursor and cut to the
// bytes written at the end.
class Emitter {
public:
    explicit Emitter(std::vector<std::uint8_t>& out) : sink_(out) {}

    void Run(const Value& root) {
        if (!root.IsObject() && !root.IsArray() && !root.IsString()) {
            Fail("the root must be an object, an array or a string, not " + root.Describe());
        }
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(1);   // root id
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version
        queue_.reserve(16);
        classes_.reserve(8);
        // The header has already promised root id 1, so the root must take the counter's first
        // value. Entering it in ids_ up front turns a member that points back to the root into a
        // reference to 1.
        const std::int32_t rootId = next_++;
        ids_.Insert(Key(root.node()), rootId);
        queue_.emplace_back(&root, rootId);
        // The tree outlives this call, so the queue holds pointers to its values.
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            // The pair is copied because WriteTopLevel can append to queue_ and move its storage.
            // The index loop picks up what was added: if A refers to B and C, and B to D, the
            // order is A, B, C, D.
            const auto [value, id] = queue_[next];
            WriteTopLevel(*value, id);
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        sink_.Finish();
    }

    // On failure the caller's buffer is cut back to what it held before.
    void Abandon() { sink_.Abandon(); }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw NrbfError(what, sink_.written()); }

    // Identity is the node's address, not its content: equal strings in two separate nodes get two
    // ids.
    static std::uint64_t Key(const void* node) { return detail::FlatMap<std::int32_t>::PointerKey(node); }

    void U8(std::uint8_t v) { sink_.U8(v); }
    void LE(std::uint64_t v, std::size_t n) { sink_.LE(v, n); }
    void I32(std::int32_t v) { sink_.I32(v); }
    void Bytes(const void* data, std::size_t n) { sink_.Bytes(data, n); }

    static bool IsAscii(const std::string& s) {
        unsigned char any = 0;
        for (char c : s) any |= static_cast<unsigned char>(c);
        return any < 0x80;
    }

    // ASCII is valid UTF-8, so only other text pays for the full check. FirstInvalid returns an
    // optional that is tested for presence, so a bad byte at position 0 fails too. The size limit
    // counts bytes, not characters.
    void LengthPrefixed(const std::string& s, const char* what) {
        if (!IsAscii(s) && Utf8::FirstInvalid(s)) Fail(std::string(what) + " is not valid UTF-8");
        if (s.size() > 0x7FFFFFFFu) Fail(std::string(what) + " is too long");
        sink_.LengthPrefixed(s);
    }

    std::int32_t Int32Count(std::size_t n, const char* what) const {
        if (n > 0x7FFFFFFFu) Fail(std::string(what) + " is too large");
        return static_cast<std::int32_t>(n);
    }

    void WriteTopLevel(const Value& v, std::int32_t id) {
        switch (v.kind()) {
            case Value::Kind::Object: WriteObject(v.object(), id); break;
            case Value::Kind::Array: WriteArray(v.array(), id); break;
            // Only a root string gets here, as WriteValueRecord writes strings inline and does not
            // queue them.
            case Value::Kind::String:
                U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                I32(id);
                LengthPrefixed(v.text(), "a string");
                break;
            default: Fail("cannot write " + v.Describe() + " as a record");
        }
    }

    // Writes a BinaryLibrary record when the name is new, so it must run before the record that
    // needs the id is begun; a call halfway through would put one record inside another. The
    // tables keep views of the names, which live in the tree.
    std::int32_t EnsureLibrary(const std::string& name) {
        if (!libraries_.empty() && libraries_.front().first == name) return libraries_.front().second;
        if (auto it = libraryIndex_.find(name); it != libraryIndex_.end()) return it->second;
        const std::int32_t id = next_++;
        libraryIndex_.emplace(name, id);
        libraries_.emplace_back(name, id);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        LengthPrefixed(name, "a library name");
        return id;
    }

    // The id of the first object written with this class, or nothing if it is new.
    const std::int32_t* FindMetadata(const ClassInfo& ci) {
        // The address is the quick test. Failing that, the chain for the name's hash is walked and
        // ClassInfo's == decides, so an equal description at another address counts as the same
        // class; its address is then stored for next time.
        if (const std::int32_t* id = byPointer_.Find(Key(&ci))) return id;
        if (const std::uint32_t* head = byName_.Find(NameKey(ci.name))) {
            for (std::uint32_t i = *head; i != kNone; i = classes_[i].next) {
                // A class name met with another member list (not something the reference writer produces, but
                // valid) gets a full record of its own.
                if (*classes_[i].info == ci) return byPointer_.Insert(Key(&ci), classes_[i].id).first;
            }
        }
        return nullptr;
    }

    // Called before the members are written, so an inline value of the same class inside this
    // object already finds it. The id is negative when the first object of the class is an inline
    // value type.
    void RememberMetadata(const ClassInfo& ci, std::int32_t id) {
        byPointer_.Insert(Key(&ci), id);
        const auto index = static_cast<std::uint32_t>(classes_.size());
        auto [head, inserted] = byName_.Insert(NameKey(ci.name), index);
        // The new entry links to the old head before *head moves to it. If classes 0 and 3 share a
        // name, byName_ leads to 3, whose next is 0, whose next is kNone.
        classes_.push_back({&ci, id, inserted ? kNone : *head});
        *head = index;
    }

    static std::uint64_t NameKey(std::string_view name) {
        return std::hash<std::string_view>{}(name) | 1;  // never 0 (the empty slot)
    }

    void WriteAdditionalInfo(const TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsValuePrimitive(t.primitiveType)) {
                    Fail("type " + t.Describe() + " has no primitive value type");
                }
                U8(static_cast<std::uint8_t>(t.primitiveType));
                break;
            case BinaryType::SystemClass: LengthPrefixed(t.className, "a class name"); break;
            case BinaryType::Class:
                LengthPrefixed(t.className, "a class name");
                // The caller must have run EnsureLibrary for this name; at() throws
                // std::out_of_range otherwise.
                I32(libraryIndex_.at(t.libraryName));
                break;
            default:
                if (static_cast<std::uint8_t>(t.binaryType) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                    Fail("unknown binary type in " + t.Describe());
                }
                break;
        }
    }

    void WriteObject(const Object& obj, std::int32_t id) {
        // An object taken from the queue is level 1 itself, so 63 value types can nest below it
        // and one more fails. A throw leaves depth_ raised, which does not matter because the
        // Emitter is then given up.
        if (++depth_ > kMaxInlineDepth) Fail("value types nested deeper than 64 levels");
        if (!obj.classInfo) Fail("an object without class information");
        const ClassInfo& ci = *obj.classInfo;
        const std::size_t count = ci.memberNames.size();
        if (obj.values.size() != count) {
            Fail("object of class " + ci.name + " has " + std::to_string(obj.values.size()) + " values for " +
                 std::to_string(count) + " members");
        }
        if (ci.hasMemberTypes && ci.memberTypes.size() != count) {
            Fail("class " + ci.name + " has " + std::to_string(ci.memberTypes.size()) + " member types for " +
                 std::to_string(count) + " members");
        }
        std::int32_t libraryId = 0;
        // This step and the loop below may write BinaryLibrary records and use up ids, so they
        // come before the first byte of the class record.
        if (!ci.isSystemClass) libraryId = EnsureLibrary(ci.libraryName);
        if (ci.hasMemberTypes) {
            for (const TypeInfo& t : ci.memberTypes) {
                if (t.binaryType == BinaryType::Class) EnsureLibrary(t.libraryName);
            }
        }
        if (const std::int32_t* metadataId = FindMetadata(ci)) {
            const std::int32_t metadata = *metadataId;
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(metadata);
        } else {
            RememberMetadata(ci, id);
            const RecordType rt = ci.isSystemClass ? (ci.hasMemberTypes ? RecordType::SystemClassWithMembersAndTypes
                                                                        : RecordType::SystemClassWithMembers)
                                                   : (ci.hasMemberTypes ? RecordType::ClassWithMembersAndTypes
                                                                        : RecordType::ClassWithMembers);
            U8(static_cast<std::uint8_t>(rt));
            I32(id);
            LengthPrefixed(ci.name, "a class name");
            I32(Int32Count(count, "a member count"));
            for (const std::string& name : ci.memberNames) LengthPrefixed(name, "a member name");
            if (ci.hasMemberTypes) {
                sink_.Ensure(count);
                // All type bytes come first, then all additional data, both in member order: an
                // Int32 and a class member give two type bytes, the primitive type, then the class
                // name and library id.
                for (const TypeInfo& t : ci.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
                for (const TypeInfo& t : ci.memberTypes) WriteAdditionalInfo(t);
            }
            if (!ci.isSystemClass) I32(libraryId);
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Without declared types each value has to describe itself. An Int32 takes 4 bytes in
            // a member declared as Int32, but 6 in an undeclared one, with the record type and
            // primitive type in front.
            const TypeInfo* declared = ci.hasMemberTypes ? &ci.memberTypes[i] : nullptr;
            const Value& v = obj.values[i];
            if (declared && declared->binaryType == BinaryType::Primitive) {
                if (!v.IsPrimitive() || v.primitive().type() != declared->primitiveType) {
                    Fail(ci.name + "." + ci.memberNames[i] + " is declared " + declared->Describe() + " but holds " +
                         v.Describe());
                }
                WritePrimitive(v);
            } else {
                if (declared && !Compatible(*declared, v)) {
                    Fail(ci.name + "." + ci.memberNames[i] + " is declared " + declared->Describe() + " but holds " +
                         v.Describe());
                }
                WriteValueRecord(v);
            }
        }
        --depth_;
    }

    // Null fits here because the callers deal with primitive members and elements themselves. An
    // ObjectArray accepts arrays of strings or classes but not of primitives. For Object,
    // SystemClass and Class the value is accepted unchecked.
    static bool Compatible(const TypeInfo& declared, const Value& v) {
        if (v.IsNull()) return true;
        switch (declared.binaryType) {
            case BinaryType::String: return v.IsString();
            case BinaryType::PrimitiveArray:
                return v.IsArray() && v.array().elementType.binaryType == BinaryType::Primitive &&
                       v.array().elementType.primitiveType == declared.primitiveType;
            case BinaryType::StringArray: return v.IsArray() && v.array().elementType.binaryType == BinaryType::String;
            case BinaryType::ObjectArray:
                return v.IsArray() && v.array().elementType.binaryType != BinaryType::Primitive;
            default: return true;
        }
    }

    // The untyped form of a primitive value (the Value holds a Decimal's text).
    void WritePrimitive(const Value& v) {
        const Primitive& p = v.primitive();
        switch (p.type()) {
            case PrimitiveType::Boolean: U8(p.bits() != 0 ? 1 : 0); break;
            case PrimitiveType::Char: {
                const auto unit = static_cast<char32_t>(p.bits() & 0xFFFF);
                // Checked here because Utf8::Append would silently turn a surrogate into U+FFFD.
                // The character is written without a length: 0xE9 becomes C3 A9.
                if (unit >= 0xD800 && unit <= 0xDFFF) Fail("a Char holds a lone surrogate");
                std::string utf8;
                Utf8::Append(utf8, unit);
                Bytes(utf8.data(), utf8.size());
                break;
            }
            case PrimitiveType::Decimal: LengthPrefixed(v.decimalText(), "a Decimal"); break;
            default: {
                const std::size_t size = FixedSize(p.type());
                if (size == 0) Fail("cannot write a primitive of type " + ToString(p.type()));
                LE(p.bits(), size);
            }
        }
    }

    void WriteReference(const Value& v) {
        // Insert offers the next id but keeps one already stored, so next_ moves on only for a new
        // node. With next_ at 5, the first meeting yields 5 and queues the node; the second yields
        // 5 again and queues nothing.
        auto [slot, inserted] = ids_.Insert(Key(v.node()), next_);
        const std::int32_t id = *slot;
        if (inserted) {
            ++next_;
            queue_.emplace_back(&v, id);
        }
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    void WriteValueRecord(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); break;
            case Value::Kind::Primitive:
                if (!IsValuePrimitive(v.primitive().type())) {
                    Fail("cannot write a primitive of type " + ToString(v.primitive().type()));
                }
                U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
                U8(static_cast<std::uint8_t>(v.primitive().type()));
                WritePrimitive(v);
                break;
            case Value::Kind::String: {
                auto [slot, inserted] = ids_.Insert(Key(v.node()), next_);
                const std::int32_t id = *slot;
                if (!inserted) {
                    U8(static_cast<std::uint8_t>(RecordType::MemberReference));
                    I32(id);
                    break;
                }
                ++next_;
                U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                I32(id);
                LengthPrefixed(v.text(), "a string");
                break;
            }
            case Value::Kind::Object:
                if (v.object().isValueType) {
                    // Inline with a fresh negative id; the same node met again (a boxed value
                    // shared by two references in a stream) is referenced, never copied.
                    auto [slot, inserted] = ids_.Insert(Key(v.node()), -next_);
                    const std::int32_t id = *slot;
                    if (!inserted) {
                        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
                        I32(id);
                        break;
                    }
                    // Must move on before WriteObject, which draws ids for what the object
                    // contains. With next_ at 7 this object gets -7, and the next id drawn inside
                    // is 8 or -8, so no number is used twice.
                    ++next_;
                    WriteObject(v.object(), id);
                } else {
                    WriteReference(v);
                }
                break;
            case Value::Kind::Array: WriteReference(v); break;
        }
    }

    // n is at least 1, as WriteElements calls this only on a null. A run of 255 still fits the
    // count byte; 256 needs the 32-bit count.
    void WriteNullRun(std::size_t n) {
        if (n == 1) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (n < 256) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<std::uint8_t>(n));
        } else {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            I32(Int32Count(n, "a null run"));
        }
    }

    void WriteElements(const Array& a) {
        const std::size_t n = a.elements.size();
        std::size_t i = 0;
        while (i < n) {
            // Nulls at the end are written too: a, null, null, b, null gives a, a run of 2, b and
            // a run of 1.
            if (a.elements[i].IsNull()) {
                std::size_t j = i;
                while (j < n && a.elements[j].IsNull()) ++j;
                WriteNullRun(j - i);
                i = j;
                continue;
            }
            const Value& v = a.elements[i];
            if ((a.elementType.binaryType == BinaryType::String && !v.IsString()) || !Compatible(a.elementType, v)) {
                Fail("an array of " + a.elementType.Describe() + " holds " + v.Describe());
            }
            WriteValueRecord(v);
            ++i;
        }
    }

    // Elements carry no type byte, so each must match the array's primitive type exactly, or a
    // reader would lose its place. A null element fails as well.
    void WritePrimitiveElements(const Array& a) {
        for (const Value& v : a.elements) {
            if (!v.IsPrimitive() || v.primitive().type() != a.elementType.primitiveType) {
                Fail("an array of " + ToString(a.elementType.primitiveType) + " holds " + v.Describe());
            }
            WritePrimitive(v);
        }
    }

    void WriteArray(const Array& a, std::int32_t id) {
        const std::size_t rank = a.lengths.size();
        if (rank < 1 || rank > 32) Fail("an array of rank " + std::to_string(rank));
        // total is below 2^31 before each multiplication, so the 64-bit product cannot wrap.
        // Lengths 70000 and 70000 fail at 4900000000, even if a length of 0 follows; lengths 0 and
        // 5 require an empty element list.
        std::uint64_t total = 1;
        for (std::int32_t n : a.lengths) {
            if (n < 0) Fail("an array with a negative length");
            total *= static_cast<std::uint64_t>(n);
            if (total > 0x7FFFFFFFu) Fail("an array with too many elements");
        }
        if (total != a.elements.size()) {
            Fail("an array with " + std::to_string(a.elements.size()) + " elements for lengths of " +
                 std::to_string(total));
        }
        // Lower bounds must be present exactly when the shape has them, one for each dimension,
        // because the record carries no count of them.
        if (HasLowerBounds(a.shape) != !a.lowerBounds.empty() ||
            (!a.lowerBounds.empty() && a.lowerBounds.size() != rank)) {
            Fail("an array whose lower bounds do not match its shape " + ToString(a.shape));
        }
        const BinaryType et = a.elementType.binaryType;
        // The short records have no field for a class name, so a one-dimensional array of a class
        // goes out as BinaryArray.
        if (a.IsSingle() && (et == BinaryType::Primitive || et == BinaryType::String || et == BinaryType::Object)) {
            const RecordType rt = et == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                                  : et == BinaryType::String  ? RecordType::ArraySingleString
                                                              : RecordType::ArraySingleObject;
            U8(static_cast<std::uint8_t>(rt));
            I32(id);
            I32(a.lengths[0]);
            if (et == BinaryType::Primitive) {
                WriteAdditionalInfo(a.elementType);
                WritePrimitiveElements(a);
            } else {
                WriteElements(a);
            }
            return;
        }
        // The library record has to come before the array record begins; WriteAdditionalInfo then
        // looks its id up.
        if (et == BinaryType::Class) EnsureLibrary(a.elementType.libraryName);
        U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        I32(id);
        U8(static_cast<std::uint8_t>(a.shape));
        I32(static_cast<std::int32_t>(rank));
        for (std::int32_t n : a.lengths) I32(n);
        for (std::int32_t b : a.lowerBounds) I32(b);
        U8(static_cast<std::uint8_t>(et));
        WriteAdditionalInfo(a.elementType);
        if (et == BinaryType::Primitive) {
            WritePrimitiveElements(a);
        } else {
            WriteElements(a);
        }
    }

    ByteSink sink_;
    // The next unused number, shared by nodes and libraries; negative ids use up its values as
    // well.
    std::int32_t next_ = 1;
    std::size_t depth_ = 0;
    detail::FlatMap<std::int32_t> ids_{32};       // node -> id (strings, objects, arrays)
    detail::FlatMap<std::int32_t> byPointer_{8};  // class metadata -> id of its first object
    // Classes written, chained by the hash of their name.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // info borrows from the tree; next is the index in classes_ of the previous class with the
    // same name key, or kNone.
    struct WrittenClass {
        const ClassInfo* info;
        std::int32_t id;
        std::uint32_t next;
    };
    std::vector<WrittenClass> classes_;
    detail::FlatMap<std::uint32_t> byName_{8};
    std::vector<std::pair<std::string_view, std::int32_t>> libraries_;  // in order
    std::unordered_map<std::string_view, std::int32_t> libraryIndex_;
    std::vector<std::pair<const Value*, std::int32_t>> queue_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const Value& root) {
    std::vector<std::uint8_t> out;
    Write(root, out);
    return out;
}

void NrbfWriter::Write(const Value& root, std::vector<std::uint8_t>& out) {
    Emitter emitter(out);
    try {
        emitter.Run(root);
    } catch (...) {
        // Reached for every exception, including std::bad_alloc, so earlier content of out
        // survives; the rethrow passes the same exception on.
        emitter.Abandon();
        throw;
    }
}

}  // namespace engine::nrbf
