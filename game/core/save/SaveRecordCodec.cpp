/*
 * Turns the save records into NRBF streams and back, driven by the field lists of
 * SaveRecordLayout. The player's record has a direct route: one templated walk writes its bytes
 * and, run with a reader, checks and loads them; a stream that the walk does not accept goes to
 * NrbfReader and a strict check of the resulting tree. The managers' record goes through a Value
 * tree in both directions. A tree that does not fit its record ends in a SaveRecordError carrying
 * the path of the offending value. Class metadata is built on first use and then shared through
 * static and thread-local caches.
 */
#include "game/core/save/SaveRecordCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/serialization/ByteSink.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/LengthPrefix.h"
#include "game/core/save/SaveStreamReader.h"
#include "game/core/save/SaveStreamWriter.h"

using engine::nrbf::Array;
using engine::nrbf::BinaryType;
using engine::nrbf::ClassInfo;
using engine::nrbf::NrbfError;
using engine::nrbf::NrbfReader;
using engine::nrbf::NrbfWriter;
using engine::nrbf::Object;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordType;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

// --- What a C++ member type is in the stream --------------------------------------------------

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Declared without a definition on purpose: a type with no specialization below has no ::value,
// which makes PrimitiveMember false for it instead of breaking the build. Adding a primitive type
// means adding a specialization here and a branch in the primitive ReadValue.
template <class T>
struct PrimitiveOf;
template <>
struct PrimitiveOf<std::int32_t> : std::integral_constant<PrimitiveType, PrimitiveType::Int32> {};
template <>
struct PrimitiveOf<std::int64_t> : std::integral_constant<PrimitiveType, PrimitiveType::Int64> {};
template <>
struct PrimitiveOf<float> : std::integral_constant<PrimitiveType, PrimitiveType::Single> {};
template <>
struct PrimitiveOf<bool> : std::integral_constant<PrimitiveType, PrimitiveType::Boolean> {};

template <class T>
concept PrimitiveMember = requires {
    PrimitiveOf<T>::value;
};

// std::optional<std::vector<E>>: an array member that may be null.
template <class T>
concept ArrayMember = IsOptional<T>::value && IsVector<typename T::value_type>::value;

// The outer value_type is the vector inside the optional, the inner one its element.
template <class T>
using ElementOf = typename T::value_type::value_type;

// The declared type of one member.
struct MemberDef {
    // Only a view. MembersOf keeps the definitions in a static vector, so the characters must live
    // as long as the program.
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Null;
    // Filled for BinaryType::Class only. For an array of records it is the element's class name
    // followed by "[]".
    std::string className = {};
};

// Chooses the declared stream type from the C++ type at compile time. For example, std::int32_t
// gives Primitive with Int32, an optional vector of bool gives PrimitiveArray with Boolean, and an
// optional vector of strings gives StringArray. The order of the branches matters: the last one
// takes what is left to be an optional nested record, and a member type that fits nowhere stops
// the build there.
template <class T>
MemberDef DefOf(std::string_view name) {
    if constexpr (PrimitiveMember<T>) {
        return {name, BinaryType::Primitive, PrimitiveOf<T>::value};
    } else if constexpr (std::is_same_v<T, SeasonManagerSeason>) {
        return {name, BinaryType::Class, PrimitiveType::Null, std::string(SaveRecordLayout<T>::kClass)};
    } else if constexpr (ArrayMember<T>) {
        using E = ElementOf<T>;
        if constexpr (std::is_same_v<E, bool>) {
            return {name, BinaryType::PrimitiveArray, PrimitiveType::Boolean};
        } else if constexpr (std::is_same_v<E, std::string>) {
            return {name, BinaryType::StringArray};
        } else {
            static_assert(SaveRecord<E>);
            return {name, BinaryType::Class, PrimitiveType::Null, std::string(SaveRecordLayout<E>::kClass) + "[]"};
        }
    } else {
        static_assert(IsOptional<T>::value && SaveRecord<typename T::value_type>);
        return {name, BinaryType::Class, PrimitiveType::Null,
                std::string(SaveRecordLayout<typename T::value_type>::kClass)};
    }
}

// The member definitions of a class, in stream order.
template <class R>
const std::vector<MemberDef>& MembersOf() {
    // Built once per type. Initialization of a function-local static is thread-safe, and the
    // vector is not changed afterwards, so callers may hold the reference for good.
    static const std::vector<MemberDef> members = [] {
        std::vector<MemberDef> out;
        if constexpr (SaveRecord<R>) {
            ForEachSaveField<R>(
                [&](const auto& f) { out.push_back(DefOf<typename std::decay_t<decltype(f)>::Type>(f.name)); });
        } else {
            // The season enum has no field list. In the stream it is an object with a single Int32
            // member that holds its number.
            out.push_back({SaveRecordLayout<R>::kValueMember, BinaryType::Primitive, PrimitiveType::Int32});
        }
        return out;
    }();
    return members;
}

// The value a primitive field is written with.
template <class F, class T>
requires PrimitiveMember<T> T Written(const F& f, T value) {
    // A WrittenAsZero field goes out as 0, 0.0 or false whatever the record holds, so its value
    // does not survive a round trip. Both the tree and the direct walk call this, which keeps
    // their output the same.
    return f.rule == SaveFieldRule::WrittenAsZero ? T{} : value;
}

// --- Class metadata for writing -------------------------------------------------------------

std::shared_ptr<const ClassInfo> MakeClass(std::string_view name, const std::vector<MemberDef>& members,
                                           const std::string& library) {
    auto ci = std::make_shared<ClassInfo>();
    ci->name = std::string(name);
    ci->libraryName = library;
    ci->isSystemClass = false;
    ci->hasMemberTypes = true;
    for (const MemberDef& s : members) {
        ci->memberNames.emplace_back(s.name);
        TypeInfo t;
        t.binaryType = s.type;
        t.primitiveType = s.primitive;
        t.className = s.className;
        // A class type is declared together with its library; the other types have none.
        // MetadataBytes lays out the same pairing by hand, so the two must change together.
        if (s.type == BinaryType::Class) t.libraryName = library;
        ci->memberTypes.push_back(std::move(t));
    }
    return ci;
}

// Every class the records use, for one library name.
using Classes =
    std::tuple<PlayerManagerSaveData, PlayerManagerHouseData, SaveManagerSaveDataClass, ItemManagerSaveDataClass,
               ChildManagerSaveDataClass, SeasonManagerSaveDataClass, SeasonManagerSeason>;

// Finds the position of the type in Classes by compile-time recursion: SaveManagerSaveDataClass,
// for one, gives 2. A type missing from the tuple runs past its end and does not compile, so a new
// record class has to be added there first.
template <class R, std::size_t I = 0>
constexpr std::size_t ClassIndex() {
    if constexpr (std::is_same_v<std::tuple_element_t<I, Classes>, R>)
        return I;
    else
        return ClassIndex<R, I + 1>();
}

struct ClassSet {
    std::string library;
    std::array<std::shared_ptr<const ClassInfo>, std::tuple_size_v<Classes>> classes;

    explicit ClassSet(std::string_view lib) : library(lib) {
        // Expands to one assignment per tuple position, so that classes[I] describes the type at
        // position I. Of depends on that match.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((classes[I] = MakeClass(SaveRecordLayout<std::tuple_element_t<I, Classes>>::kClass,
                                     MembersOf<std::tuple_element_t<I, Classes>>(), library)),
             ...);
        }
        (std::make_index_sequence<std::tuple_size_v<Classes>>{});
    }

    template <class R>
    const std::shared_ptr<const ClassInfo>& Of() const {
        return classes[ClassIndex<R>()];
    }
};

// Metadata is immutable and shared by every tree built for the same library, so building a
// tree allocates no names. The game's library is built once; another is cached per thread.
const ClassSet& ClassesFor(std::string_view library) {
    static const ClassSet game(SaveRecordCodec::kDefaultLibrary);
    if (library == game.library) return game;
    // One slot per thread, so no lock is needed. A later call on the same thread with a different
    // library replaces it, and the reference returned earlier may then dangle: use the result at
    // once and do not store it. Trees already built are not affected, because each object shares
    // ownership of its ClassInfo.
    thread_local std::shared_ptr<const ClassSet> last;
    if (!last || last->library != library) last = std::make_shared<const ClassSet>(library);
    return *last;
}

// --- Value trees ------------------------------------------------------------------------------

Value MakeObject(const std::shared_ptr<const ClassInfo>& ci, std::vector<Value> values, bool isValueType) {
    auto obj = std::make_shared<Object>();
    obj->classInfo = ci;
    obj->isValueType = isValueType;
    obj->values = std::move(values);
    return Value(std::shared_ptr<const Object>(std::move(obj)));
}

// Declared ahead because the two are mutually recursive: RecordTree calls TreeOf for each member,
// and TreeOf calls RecordTree for nested records and for the records in an array.
template <class R>
Value RecordTree(const R& r, const ClassSet& cs);

// An enum becomes a value-type object around one Int32. The number is written as it stands, while
// ReadSeasonEnum accepts only 0 and 1, so a new season also needs a change there.
Value SeasonEnumTree(SeasonManagerSeason s, const ClassSet& cs) {
    std::vector<Value> v;
    v.emplace_back(Primitive::Int32(static_cast<std::int32_t>(s)));
    return MakeObject(cs.Of<SeasonManagerSeason>(), std::move(v), true);
}

// The scalar overloads ignore the ClassSet. They take it so that RecordTree and the array overload
// can make the same call for every kind of member and leave the choice to overload resolution.
Value TreeOf(std::int32_t v, const ClassSet&) { return Primitive::Int32(v); }
Value TreeOf(std::int64_t v, const ClassSet&) { return Primitive::Int64(v); }
Value TreeOf(float v, const ClassSet&) { return Primitive::Single(v); }
Value TreeOf(bool v, const ClassSet&) { return Primitive::Boolean(v); }
Value TreeOf(SeasonManagerSeason v, const ClassSet& cs) { return SeasonEnumTree(v, cs); }
Value TreeOf(const std::string& v, const ClassSet&) { return Value::String(v); }

template <class R>
requires SaveRecord<R> Value TreeOf(const R& r, const ClassSet& cs) { return RecordTree(r, cs); }

// An array record declares its element and not itself, so the class name stands here without the
// "[]" that DefOf appends for the member holding the array.
template <class T>
TypeInfo ElementType(const ClassSet& cs) {
    if constexpr (PrimitiveMember<T>)
        return TypeInfo::Primitive(PrimitiveOf<T>::value);
    else if constexpr (std::is_same_v<T, std::string>)
        return TypeInfo::String();
    else
        return TypeInfo::Class(std::string(SaveRecordLayout<T>::kClass), cs.library);
}

template <class T>
Value TreeOf(const std::optional<std::vector<T>>& a, const ClassSet& cs) {
    // An absent array becomes a null value, and an empty one becomes an array of length 0. The two
    // stay distinct when the tree is read back.
    if (!a) return {};
    std::vector<Value> elements;
    elements.reserve(a->size());
    // The cast matters for std::vector<bool>, whose elements can come as proxy objects, depending
    // on the standard library: it turns each into a plain bool, so that the bool overload is
    // chosen.
    for (const auto& e : *a) elements.push_back(TreeOf(static_cast<const T&>(e), cs));
    return Value(std::shared_ptr<const Array>(Array::Single(ElementType<T>(cs), std::move(elements))));
}

template <class R>
requires SaveRecord<R> Value TreeOf(const std::optional<R>& r, const ClassSet& cs) {
    return r ? RecordTree(*r, cs) : Value();
}

template <class R>
Value RecordTree(const R& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(std::tuple_size_v<decltype(SaveRecordLayout<R>::kFields)>);
    ForEachSaveField<R>([&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        // Only primitives carry a write rule that changes their value, so only they pass through
        // Written. The values are pushed in layout order, the same order in which MembersOf lists
        // the names.
        if constexpr (PrimitiveMember<T>)
            v.push_back(TreeOf(Written(f, r.*f.member), cs));
        else
            v.push_back(TreeOf(r.*f.member, cs));
    });
    return MakeObject(cs.Of<R>(), std::move(v), SaveRecordLayout<R>::kValueType);
}

// --- Strict reading ---------------------------------------------------------------------------

std::string Join(std::string_view path, std::string_view member) {
    std::string s(path);
    s += '.';
    s += member;
    return s;
}

std::string Indexed(std::string_view path, std::size_t i) { return std::string(path) + "[" + std::to_string(i) + "]"; }

// Words the expected type for an error message. An array of records reads as "Class Name[]", since
// className already holds the brackets.
std::string DescribeMember(const MemberDef& s) {
    switch (s.type) {
        case BinaryType::Primitive: return engine::nrbf::ToString(s.primitive);
        case BinaryType::PrimitiveArray: return "PrimitiveArray of " + engine::nrbf::ToString(s.primitive);
        case BinaryType::Class: return "Class " + s.className;
        default: return engine::nrbf::ToString(s.type);
    }
}

// The object of the expected class whose members are exactly `members` (names, order and,
// when the stream declares them, types; library names are not compared).
const Object& ExpectClass(const Value& v, std::string_view className, const std::vector<MemberDef>& members,
                          const std::string& path) {
    if (!v.IsObject()) {
        throw SaveRecordError(path,
                              "expected an object of class " + std::string(className) + ", found " + v.Describe());
    }
    const Object& obj = v.object();
    const ClassInfo& ci = *obj.classInfo;
    if (ci.name != className) {
        throw SaveRecordError(path, "expected class " + std::string(className) + ", found class " + ci.name);
    }
    if (ci.isSystemClass) throw SaveRecordError(path, "class " + ci.name + " is declared as a system class");
    // Names are compared before counts, so that a member missing from the middle is reported where
    // the lists part. With a, b, c expected and a, c in the stream, the error says that member 2
    // is "c", expected "b"; only a difference at the end reaches the count check.
    const std::size_t n = std::min(ci.memberNames.size(), members.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ci.memberNames[i] != members[i].name) {
            throw SaveRecordError(path, "member " + std::to_string(i + 1) + " is \"" + ci.memberNames[i] +
                                            "\", expected \"" + std::string(members[i].name) + "\"");
        }
    }
    // The shorter list is now known to be a prefix of the longer one, so the index used in the
    // message is in range and names the first surplus or missing member.
    if (ci.memberNames.size() != members.size()) {
        throw SaveRecordError(
            path, "class " + ci.name + " has " + std::to_string(ci.memberNames.size()) + " members, expected " +
                      std::to_string(members.size()) +
                      (ci.memberNames.size() > members.size()
                           ? " (unexpected \"" + ci.memberNames[members.size()] + "\")"
                           : " (missing \"" + std::string(members[ci.memberNames.size()].name) + "\")"));
    }
    // The counts are equal from here on, so n covers every member. A class without declared types
    // skips this check, and a wrong type then shows when ReadValue looks at the value itself.
    if (ci.hasMemberTypes) {
        for (std::size_t i = 0; i < n; ++i) {
            const TypeInfo& t = ci.memberTypes[i];
            const MemberDef& s = members[i];
            bool ok = t.binaryType == s.type;
            if (ok && (s.type == BinaryType::Primitive || s.type == BinaryType::PrimitiveArray))
                ok = t.primitiveType == s.primitive;
            if (ok && s.type == BinaryType::Class) ok = t.className == s.className;
            if (!ok) {
                throw SaveRecordError(Join(path, s.name),
                                      "declared as " + t.Describe() + ", expected " + DescribeMember(s));
            }
        }
    }
    // Callers index obj.values by member position without a further check, so the number of values
    // has to match as well as the number of names.
    if (obj.values.size() != members.size()) {
        throw SaveRecordError(path, "object holds " + std::to_string(obj.values.size()) + " values for " +
                                        std::to_string(members.size()) + " members");
    }
    return obj;
}

// Where a value sits: the record's path, the member's name and, in an array, the index; the
// path is spelled out only for an error.
struct Place {
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    // A reference, so a Place must not outlive the string it was made from. It is meant as a
    // temporary for one ReadValue call.
    const std::string& record;
    std::string_view member;
    std::size_t index = kNoIndex;

    std::string Path() const {
        // For an array element the record part already includes the member, as in "Rec.list", and
        // the member is left empty. With index 2 this gives "Rec.list[2]".
        std::string path = member.empty() ? record : Join(record, member);
        return index == kNoIndex ? path : Indexed(path, index);
    }
};

template <class R>
R ReadRecord(const Value& v, const std::string& path);
SeasonManagerSeason ReadSeasonEnum(const Value& v, const std::string& path);

template <class T>
requires PrimitiveMember<T>
void ReadValue(const Value& v, const Place& at, T& out) {
    constexpr PrimitiveType type = PrimitiveOf<T>::value;
    // Number types are not converted: an Int64 where an Int32 is expected is an error even if its
    // value would fit. A null is refused too, as it is no primitive.
    if (!v.IsPrimitive() || v.primitive().type() != type) {
        throw SaveRecordError(at.Path(), "expected " + engine::nrbf::ToString(type) + ", found " + v.Describe());
    }
    const Primitive& p = v.primitive();
    if constexpr (std::is_same_v<T, std::int32_t>)
        out = p.AsInt32();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        out = p.AsInt64();
    else if constexpr (std::is_same_v<T, float>)
        out = p.AsSingle();
    else
        out = p.AsBoolean();
}

void ReadValue(const Value& v, const Place& at, SeasonManagerSeason& out) { out = ReadSeasonEnum(v, at.Path()); }

void ReadValue(const Value& v, const Place& at, std::string& out) {
    if (!v.IsString()) throw SaveRecordError(at.Path(), "expected a string, found " + v.Describe());
    out = v.text();
}

template <class R>
requires SaveRecord<R>
void ReadValue(const Value& v, const Place& at, R& out) { out = ReadRecord<R>(v, at.Path()); }

template <class R>
requires SaveRecord<R>
void ReadValue(const Value& v, const Place& at, std::optional<R>& out) {
    // Null leaves out untouched, so the member keeps the state it had in the new record that
    // ReadRecord is filling. The array overload below treats null the same way.
    if (!v.IsNull()) out = ReadRecord<R>(v, at.Path());
}

// A one-dimensional array whose elements are typed as the member's elements (library not
// compared), or null.
template <class T>
void ReadValue(const Value& v, const Place& at, std::optional<std::vector<T>>& out) {
    if (v.IsNull()) return;
    // Spelled out even when nothing goes wrong, because the Place of each element refers to this
    // string and needs it alive for the whole loop.
    const std::string path = at.Path();
    if (!v.IsArray()) throw SaveRecordError(path, "expected an array, found " + v.Describe());
    const Array& a = v.array();
    if (!a.IsSingle()) {
        throw SaveRecordError(path, "expected a one-dimensional array, found a " + engine::nrbf::ToString(a.shape) +
                                        " array of rank " + std::to_string(a.lengths.size()));
    }
    const TypeInfo& t = a.elementType;
    std::string expected;
    bool ok;
    // The declared element type is checked before any element, so an empty array of the wrong type
    // is refused as well. A class element is compared by its bare name, without "[]".
    if constexpr (PrimitiveMember<T>) {
        ok = t.binaryType == BinaryType::Primitive && t.primitiveType == PrimitiveOf<T>::value;
        expected = engine::nrbf::ToString(PrimitiveOf<T>::value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = t.binaryType == BinaryType::String;
        expected = engine::nrbf::ToString(BinaryType::String);
    } else {
        ok = t.binaryType == BinaryType::Class && t.className == SaveRecordLayout<T>::kClass;
        expected = std::string(SaveRecordLayout<T>::kClass);
    }
    if (!ok) {
        throw SaveRecordError(path, "expected an array of " + expected + ", found an array of " + t.Describe());
    }
    auto& elements = out.emplace();
    elements.reserve(a.elements.size());
    for (std::size_t k = 0; k < a.elements.size(); ++k) {
        // Each element is read into a local and then moved in. Reading straight into the vector
        // would not work for std::vector<bool>, whose elements cannot be bound to a bool
        // reference.
        T e{};
        ReadValue(a.elements[k], Place{path, {}, k}, e);
        elements.push_back(std::move(e));
    }
}

template <class R>
R ReadRecord(const Value& v, const std::string& path) {
    const std::vector<MemberDef>& members = MembersOf<R>();
    const Object& obj = ExpectClass(v, SaveRecordLayout<R>::kClass, members, path);
    R r;
    std::size_t i = 0;
    // The values are taken by position. That is sound because MembersOf was built by the same
    // ForEachSaveField walk and ExpectClass has already matched names, order and count. An
    // exception from a member drops the partly filled local record.
    ForEachSaveField<R>([&](const auto& f) { ReadValue(obj.values[i++], Place{path, f.name}, r.*f.member); });
    return r;
}

SeasonManagerSeason ReadSeasonEnum(const Value& v, const std::string& path) {
    using Layout = SaveRecordLayout<SeasonManagerSeason>;
    const Object& obj = ExpectClass(v, Layout::kClass, MembersOf<SeasonManagerSeason>(), path);
    std::int32_t value = 0;
    ReadValue(obj.values[0], Place{path, Layout::kValueMember}, value);
    // Checked before the cast, so that no number other than the two seasons leaves this function
    // as an enum value.
    if (value != 0 && value != 1) {
        throw SaveRecordError(Join(path, Layout::kValueMember),
                              std::to_string(value) + " is not a Season (0 SUMMER, 1 WINTER)");
    }
    return static_cast<SeasonManagerSeason>(value);
}

// --- The player's record as bytes, without a tree ---------------------------------------------
//
// One walk over the layout writes the stream (SaveStreamWriter) or reads it back (SaveStreamReader),
// so both agree byte for byte. The walk lays the record out as NrbfWriter::Write(ToTree(r))
// does (see NrbfWriter.h): root 1, library 2, the arrays as references 3, 4... in member order,
// then the arrays in that order, records in arrays inline with negative ids (the first with its
// class metadata, the others as ClassWithId), strings as BinaryObjectStrings. The reader checks
// every byte the writer would have written, so it accepts exactly the writer's output and
// returns nothing for anything else (another layout, another writer's choices, damage), which
// then goes the generic way and gets its error there. Tests compare both writers on the
// fixtures and on random records.

// The walk is one call per field; inlined, the member pointers become plain offsets.
#define HT_ALWAYS_INLINE __attribute__((always_inline))

constexpr std::uint8_t kHeader[17] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// Ids 1 and 2 belong to the root and the library. WalkStream starts from this value twice, once
// for the references and once for the array records, so the two numberings agree.
constexpr std::int32_t kFirstArrayId = 3;

constexpr std::uint8_t Byte(RecordType rt) { return static_cast<std::uint8_t>(rt); }

// The metadata of a class record after its object id, as the canonical writer lays it out with
// the game's library as library 2: name, member count, names, types, type information, library.
template <class R>
const std::vector<std::uint8_t>& MetadataBytes() {
    // Fixed for each class, so it is built once and then written or compared as a single block. It
    // names the library by id and not by its text, which is why the same bytes serve any library
    // name.
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out;
        engine::nrbf::ByteSink sink(out, 0);
        const std::vector<MemberDef>& members = MembersOf<R>();
        sink.LengthPrefixed(SaveRecordLayout<R>::kClass);
        sink.I32(static_cast<std::int32_t>(members.size()));
        for (const MemberDef& m : members) sink.LengthPrefixed(m.name);
        // All type bytes come first and the additional information follows in a second pass, so
        // the two loops cannot be merged. A StringArray member has no additional information and
        // adds nothing in the second.
        for (const MemberDef& m : members) sink.U8(static_cast<std::uint8_t>(m.type));
        for (const MemberDef& m : members) {
            if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) {
                sink.U8(static_cast<std::uint8_t>(m.primitive));
            } else if (m.type == BinaryType::Class) {
                sink.LengthPrefixed(m.className);
                sink.I32(kLibraryId);
            }
        }
        sink.I32(kLibraryId);
        sink.Finish();
        return out;
    }();
    return bytes;
}

// A BinaryArray's element type information for records of class R.
template <class R>
const std::vector<std::uint8_t>& ArrayElementBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out;
        engine::nrbf::ByteSink sink(out, 0);
        sink.U8(static_cast<std::uint8_t>(BinaryType::Class));
        sink.LengthPrefixed(SaveRecordLayout<R>::kClass);
        sink.I32(kLibraryId);
        sink.Finish();
        return out;
    }();
    return bytes;
}

// The fewest bytes a record of class R takes inline as a ClassWithId: record type, id, class id
// and its values.
template <class R>
constexpr std::size_t InlineRecordBytes() {
    std::size_t n = 1 + 4 + 4;
    // sizeof stands for the size in the stream, which holds because WalkValues admits only
    // primitives. A record of one Int32 and one float takes 9 + 4 + 4 = 17 bytes.
    ForEachSaveField<R>([&](const auto& f) { n += sizeof(typename std::decay_t<decltype(f)>::Type); });
    return n;
}

// The bytes a value takes in the root record at most: a primitive its size, an array reference 5.
template <class R>
constexpr std::size_t RootValueBytes() {
    std::size_t n = 0;
    ForEachSaveField<R>([&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        // The 5 bytes are a record type and a four-byte id. Two Int32 members and three arrays,
        // for example, give 8 + 15 = 23.
        if constexpr (ArrayMember<T>)
            n += 5;
        else
            n += sizeof(T);
    });
    return n;
}

// The most bytes an array takes in the stream.
template <class T>
std::size_t ArrayBytes(const std::vector<T>& a) {
    constexpr std::size_t kPrefixBytes = engine::nrbf::LengthPrefix::kMaxBytes;
    // Record type, id, array type, rank and length add up to 14 bytes, the head of a BinaryArray.
    // The heads of the boolean and string arrays in WalkArray are shorter, so this covers them
    // too.
    std::size_t n = 1 + 4 + 1 + 4 + 4;  // the largest array record head
    if constexpr (std::is_same_v<T, bool>) {
        n += a.size();
    } else if constexpr (std::is_same_v<T, std::string>) {
        for (const std::string& s : a) n += 1 + 4 + kPrefixBytes + s.size();
    } else {
        // An upper bound: the first record carries metadata in place of a class id but is counted
        // with both, and an empty array is still charged for metadata it does not write. Anything
        // added to WalkArray has to be counted here too, as WalkStream reserves its buffer from
        // this sum.
        n += ArrayElementBytes<T>().size() + MetadataBytes<T>().size() + a.size() * InlineRecordBytes<T>();
    }
    return n;
}

// A primitive field: written as its rule says; read and checked against what was written.
template <class IO, class F, class T>
[[gnu::always_inline]] inline void WalkField(IO& io, const F& f, T& v) {
    if constexpr (IO::kReading) {
        io.Value(v);
        // The writer puts zero in such a field, so anything else means that the stream is not its
        // output, and the direct read gives up. The tree reader has no such check and keeps the
        // number it finds.
        if (f.rule == SaveFieldRule::WrittenAsZero && v != T{}) io.Fail();
    } else {
        io.Value(Written(f, v));
    }
}

// walk(io) for at most n bytes: when reading and the n bytes are there, with one bounds check
// for all of them instead of one a value.
template <class IO, class F>
[[gnu::always_inline]] inline void Bounded(IO& io, std::size_t n, F&& walk) {
    if constexpr (IO::kReading) {
        // The size is tested once here, and the unchecked reader then relies on it. So n must
        // never be less than what walk can consume, and Resume has to follow before io is used
        // again.
        if (io.Holds(n)) {
            auto unchecked = io.Unchecked();
            walk(unchecked);
            io.Resume(unchecked);
            return;
        }
    }
    // Writers come here, and so do readers with fewer than n bytes left. Such a stream can still
    // be whole, because n is a maximum and absent arrays take less; the checked walk decides.
    walk(io);
}

// The bytes of a record's values inline in an array.
template <class R>
constexpr std::size_t ValueBytes() {
    std::size_t n = 0;
    ForEachSaveField<R>([&](const auto& f) { n += sizeof(typename std::decay_t<decltype(f)>::Type); });
    return n;
}

// `R` is the record, const when writing.
template <class IO, class R>
[[gnu::always_inline]] inline void WalkValues(IO& io, R& r) {
    using Plain = std::remove_const_t<R>;
    Bounded(io, ValueBytes<Plain>(), [&](auto& in) HT_ALWAYS_INLINE {
        ForEachSaveField<Plain>([&](const auto& f) HT_ALWAYS_INLINE {
            using T = typename std::decay_t<decltype(f)>::Type;
            // Strings and arrays vary in length, so sizeof would no longer give their stream size,
            // and both ValueBytes and InlineRecordBytes would be wrong.
            static_assert(PrimitiveMember<T>, "records inline in arrays hold primitives only");
            WalkField(in, f, r.*f.member);
        });
    });
}

// Handles one array that is present. id is the number its reference in the root already used; next
// is the counter shared by all arrays, from which the strings and records inside take theirs. With
// IO reading, the same calls compare the fixed bytes and fill the array.
template <class IO, class A>
[[gnu::always_inline]] inline void WalkArray(IO& io, A& a, std::int32_t id, std::int32_t& next) {
    using T = ElementOf<std::remove_const_t<A>>;
    if constexpr (std::is_same_v<T, bool>) {
        io.Fixed(Byte(RecordType::ArraySinglePrimitive));
        io.FixedI32(id);
        const std::size_t n = io.Count(a, 1);
        io.Fixed(static_cast<std::uint8_t>(PrimitiveType::Boolean));
        io.Flags(*a, n);
    } else if constexpr (std::is_same_v<T, std::string>) {
        io.Fixed(Byte(RecordType::ArraySingleString));
        io.FixedI32(id);
        // The second argument is the fewest bytes one element can take: here a record type, an id
        // and the one-byte length of an empty string.
        io.Count(a, 1 + 4 + 1);
        for (auto& s : *a) {
            io.Fixed(Byte(RecordType::BinaryObjectString));
            io.FixedI32(next++);
            io.Value(s);
        }
    } else {
        io.Fixed(Byte(RecordType::BinaryArray));
        io.FixedI32(id);
        io.Fixed(static_cast<std::uint8_t>(engine::nrbf::BinaryArrayType::Single));
        io.FixedI32(1);  // rank
        io.Count(a, InlineRecordBytes<T>());
        io.Fixed(ArrayElementBytes<T>());
        std::int32_t first = 0;
        for (auto& e : *a) {
            // Inline records take negative ids from the same counter that gives strings positive
            // ones. With two arrays present, ids 3 and 4 are used and next stands at 5; two
            // records in the first array become -5 and -6, and the second one names -5 as its
            // class.
            const std::int32_t elementId = -(next++);
            // Zero can mark "no record yet" because element ids are negative. Only the first
            // record carries the class metadata, and the later ones point back to it by this id.
            if (first == 0) {
                first = elementId;
                io.Fixed(Byte(RecordType::ClassWithMembersAndTypes));
                io.FixedI32(elementId);
                io.Fixed(MetadataBytes<T>());
            } else {
                io.Fixed(Byte(RecordType::ClassWithId));
                io.FixedI32(elementId);
                io.FixedI32(first);
            }
            WalkValues(io, e);
        }
    }
}

template <class IO, class R>
[[gnu::always_inline]] inline void WalkStream(IO& io, R& r) {
    using Plain = std::remove_const_t<R>;
    // Room for the whole stream at once: one resize of the buffer.
    if constexpr (!IO::kReading) {
        // Adds up the parts in the order they are written below. The 1 + 4 are the root's record
        // type and id, and the last 1 is the closing MessageEnd.
        std::size_t bytes =
            sizeof kHeader + io.LibraryBytes() + 1 + 4 + MetadataBytes<Plain>().size() + RootValueBytes<Plain>() + 1;
        ForEachSaveField<Plain>([&](const auto& f) HT_ALWAYS_INLINE {
            using T = typename std::decay_t<decltype(f)>::Type;
            if constexpr (ArrayMember<T>) {
                if ((r.*f.member).has_value()) bytes += ArrayBytes(*(r.*f.member));
            }
        });
        io.Reserve(bytes);
    }
    io.Fixed(kHeader);
    io.Fixed(Byte(RecordType::BinaryLibrary));
    io.FixedI32(kLibraryId);
    io.Library();
    io.Fixed(Byte(RecordType::ClassWithMembersAndTypes));
    io.FixedI32(kRootId);
    io.Fixed(MetadataBytes<Plain>());

    // Passes over all array references in the root before any array body uses it, so the ids of
    // strings and records start after the last array's id.
    std::int32_t next = kFirstArrayId;
    Bounded(io, RootValueBytes<Plain>(), [&](auto& in) HT_ALWAYS_INLINE {
        ForEachSaveField<Plain>([&](const auto& f) HT_ALWAYS_INLINE {
            using T = typename std::decay_t<decltype(f)>::Type;
            // Advances next for an array that is present. When reading, it also has to leave the
            // member engaged or empty as the stream says, since the second pass below goes by
            // has_value.
            if constexpr (ArrayMember<T>)
                in.Reference(r.*f.member, next);
            else
                WalkField(in, f, r.*f.member);
        });
    });
    // Counts the arrays a second time in the same member order. Absent ones are skipped and use up
    // no id, so each body gets the number its reference announced.
    std::int32_t id = kFirstArrayId;
    ForEachSaveField<Plain>([&](const auto& f) HT_ALWAYS_INLINE {
        using T = typename std::decay_t<decltype(f)>::Type;
        if constexpr (ArrayMember<T>) {
            if ((r.*f.member).has_value()) WalkArray(io, r.*f.member, id++, next);
        }
    });
    io.Fixed(Byte(RecordType::MessageEnd));
}

// Whether `bytes` are exactly the writer's output for a record, read into `r`.
bool ReadCanonicalPlayer(std::span<const std::uint8_t> bytes, PlayerManagerSaveData& r) {
    // The walk returns nothing, so AtEnd is the only verdict. On false, r may be partly filled and
    // must be dropped or overwritten.
    SaveStreamReader<> in(bytes);
    WalkStream(in, r);
    return in.AtEnd();
}

}  // namespace

// --- Public ---------------------------------------------------------------------------------

std::vector<std::uint8_t> SaveRecordCodec::Encode(const PlayerManagerSaveData& record, std::string_view library) {
    std::vector<std::uint8_t> out;
    Encode(record, out, library);
    return out;
}

std::vector<std::uint8_t> SaveRecordCodec::Encode(const SaveManagerSaveDataClass& record, std::string_view library) {
    std::vector<std::uint8_t> out;
    Encode(record, out, library);
    return out;
}

void SaveRecordCodec::Encode(const PlayerManagerSaveData& record, std::vector<std::uint8_t>& out,
                             std::string_view library) {
    // The stream is appended to what out already holds. If anything throws, out is cut back to
    // this length, so the caller keeps the earlier bytes and no half-written stream.
    const std::size_t start = out.size();
    try {
        SaveStreamWriter w(out, library);
        WalkStream(w, record);
        w.Finish();
    } catch (...) {
        out.resize(start);
        throw;
    }
}

void SaveRecordCodec::Encode(const SaveManagerSaveDataClass& record, std::vector<std::uint8_t>& out,
                             std::string_view library) {
    // The direct walk knows only primitives and arrays in the root. This record holds optional
    // nested records, so it is written from a tree, which is complete before the writer receives
    // out.
    NrbfWriter::Write(ToTree(record, library), out);
}

PlayerManagerSaveData SaveRecordCodec::DecodePlayer(std::span<const std::uint8_t> bytes) {
    PlayerManagerSaveData record;  // one return value, built in place
    DecodePlayer(bytes, record);
    return record;
}

void SaveRecordCodec::DecodePlayer(std::span<const std::uint8_t> bytes, PlayerManagerSaveData& record) {
    // A rejected direct read may leave values behind in record; the assignment replaces them all.
    // If the tree route throws instead, the assignment does not happen, so the contents of record
    // must not be used after an exception.
    if (!ReadCanonicalPlayer(bytes, record)) record = PlayerFromTree(NrbfReader::Read(bytes));
}

std::optional<PlayerManagerSaveData> SaveRecordCodec::DecodeCanonicalPlayer(std::span<const std::uint8_t> bytes) {
    PlayerManagerSaveData record;
    // There is no second attempt through a tree. An empty result means only that the bytes are not
    // the direct writer's own output; DecodePlayer may still be able to read them.
    if (!ReadCanonicalPlayer(bytes, record)) return std::nullopt;
    return record;
}

SaveManagerSaveDataClass SaveRecordCodec::DecodeManagers(std::span<const std::uint8_t> bytes) {
    // There is no direct route for this record: the stream is first parsed into a tree, and then
    // its classes, members and types are checked.
    return ManagersFromTree(NrbfReader::Read(bytes));
}

Value SaveRecordCodec::ToTree(const PlayerManagerSaveData& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const PlayerManagerHouseData& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const SaveManagerSaveDataClass& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const ItemManagerSaveDataClass& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const ChildManagerSaveDataClass& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const SeasonManagerSaveDataClass& r, std::string_view library) {
    return RecordTree(r, ClassesFor(library));
}
// The enum has no field list for RecordTree to walk, so it goes to its own builder.
Value SaveRecordCodec::ToTree(SeasonManagerSeason s, std::string_view library) {
    return SeasonEnumTree(s, ClassesFor(library));
}

// The class name also opens the path in error messages, so a bad member is reported as the class
// name, a dot and the member's name. The other readers below do the same with theirs.
PlayerManagerSaveData SaveRecordCodec::PlayerFromTree(const Value& tree) {
    return ReadRecord<PlayerManagerSaveData>(tree, std::string(kPlayerSaveDataClass));
}
PlayerManagerHouseData SaveRecordCodec::HouseFromTree(const Value& tree) {
    return ReadRecord<PlayerManagerHouseData>(tree, std::string(kHouseDataClass));
}
SaveManagerSaveDataClass SaveRecordCodec::ManagersFromTree(const Value& tree) {
    return ReadRecord<SaveManagerSaveDataClass>(tree, std::string(kSaveManagerClass));
}
ItemManagerSaveDataClass SaveRecordCodec::ItemsFromTree(const Value& tree) {
    return ReadRecord<ItemManagerSaveDataClass>(tree, std::string(kItemManagerClass));
}
ChildManagerSaveDataClass SaveRecordCodec::ChildFromTree(const Value& tree) {
    return ReadRecord<ChildManagerSaveDataClass>(tree, std::string(kChildManagerClass));
}
SeasonManagerSaveDataClass SaveRecordCodec::SeasonFromTree(const Value& tree) {
    return ReadRecord<SeasonManagerSaveDataClass>(tree, std::string(kSeasonManagerClass));
}
SeasonManagerSeason SaveRecordCodec::SeasonEnumFromTree(const Value& tree) {
    // Reads an enum object that stands alone as the root, with the same check for 0 or 1 as a
    // season inside a record.
    return ReadSeasonEnum(tree, std::string(kSeasonEnumClass));
}
