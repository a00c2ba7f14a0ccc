/*
 * Builds and reads the nodes of the value tree. Factories fill type descriptions, primitives and
 * shared nodes; a Value then holds one alternative, and its accessors check which one before
 * handing out a reference. Asking for the wrong kind or primitive type throws std::logic_error
 * with a description of what is there. Primitives travel as 64 raw bits, so the typed factories
 * and the As methods must agree on how each type is packed.
 */
#include "engine/serialization/NrbfValue.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace engine::nrbf {

// --- TypeInfo -------------------------------------------------------------------------------

TypeInfo TypeInfo::Primitive(PrimitiveType type) {
    // Like the other factories, this sets only the fields that belong to its binary type and
    // leaves the rest at their defaults. Equality compares all four fields, so a stray value in an
    // unused one would make two equal types differ.
    TypeInfo t;
    t.binaryType = BinaryType::Primitive;
    t.primitiveType = type;
    return t;
}
TypeInfo TypeInfo::String() {
    TypeInfo t;
    t.binaryType = BinaryType::String;
    return t;
}
// Relies on the default of binaryType being Object.
TypeInfo TypeInfo::Object() { return TypeInfo{}; }
TypeInfo TypeInfo::SystemClass(std::string name) {
    TypeInfo t;
    t.binaryType = BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
    TypeInfo t;
    t.binaryType = BinaryType::Class;
    t.className = std::move(name);
    t.libraryName = std::move(library);
    return t;
}
TypeInfo TypeInfo::ObjectArray() {
    TypeInfo t;
    t.binaryType = BinaryType::ObjectArray;
    return t;
}
TypeInfo TypeInfo::StringArray() {
    TypeInfo t;
    t.binaryType = BinaryType::StringArray;
    return t;
}
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) {
    TypeInfo t;
    t.binaryType = BinaryType::PrimitiveArray;
    t.primitiveType = type;
    return t;
}

std::string TypeInfo::Describe() const {
    switch (binaryType) {
        case BinaryType::Primitive: return ToString(primitiveType);
        case BinaryType::PrimitiveArray: return "PrimitiveArray of " + ToString(primitiveType);
        case BinaryType::SystemClass:
        // The library name is left out, so classes of the same name from two libraries read alike
        // here, although operator== tells them apart.
        case BinaryType::Class: return ToString(binaryType) + " " + className;
        default: return ToString(binaryType);
    }
}

std::optional<std::size_t> ClassInfo::IndexOf(std::string_view member) const {
    // A linear scan with an exact, case-sensitive match; if a name occurs twice, the first index
    // wins.
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return i;
    }
    return std::nullopt;
}

// --- Primitive ------------------------------------------------------------------------------

Primitive Primitive::FromBits(PrimitiveType type, std::uint64_t bits) { return {type, bits}; }
Primitive Primitive::Boolean(bool value) { return {PrimitiveType::Boolean, value ? 1u : 0u}; }
Primitive Primitive::Byte(std::uint8_t value) { return {PrimitiveType::Byte, value}; }
// The cast to the unsigned type of the same width stops sign extension: -5 is stored as 0xFB, with
// the upper 56 bits zero. Equality compares all the bits, so every factory must keep to this form.
Primitive Primitive::SByte(std::int8_t value) { return {PrimitiveType::SByte, static_cast<std::uint8_t>(value)}; }
Primitive Primitive::Int16(std::int16_t value) { return {PrimitiveType::Int16, static_cast<std::uint16_t>(value)}; }
Primitive Primitive::UInt16(std::uint16_t value) { return {PrimitiveType::UInt16, value}; }
Primitive Primitive::Int32(std::int32_t value) { return {PrimitiveType::Int32, static_cast<std::uint32_t>(value)}; }
Primitive Primitive::UInt32(std::uint32_t value) { return {PrimitiveType::UInt32, value}; }
Primitive Primitive::Int64(std::int64_t value) { return {PrimitiveType::Int64, static_cast<std::uint64_t>(value)}; }
Primitive Primitive::UInt64(std::uint64_t value) { return {PrimitiveType::UInt64, value}; }
// Copies the IEEE bits instead of converting the number, so 1.0f becomes 0x3F800000. Equality is
// therefore bitwise: 0.0f and -0.0f differ, while a NaN equals one with the same bits.
Primitive Primitive::Single(float value) { return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)}; }
Primitive Primitive::Double(double value) { return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)}; }
Primitive Primitive::Char(char16_t value) { return {PrimitiveType::Char, value}; }
Primitive Primitive::TimeSpan(std::int64_t ticks) {
    return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}
Primitive Primitive::DateTime(std::uint64_t ticksAndKind) { return {PrimitiveType::DateTime, ticksAndKind}; }

void Primitive::Expect(PrimitiveType type) const {
    // The match is exact, with no widening: AsInt32 on an Int16 throws. AsSignedInteger is the
    // accessor that takes any integer width.
    if (type_ != type) {
        throw std::logic_error("primitive is " + ToString(type_) + ", not " + ToString(type));
    }
}

bool Primitive::AsBoolean() const {
    Expect(PrimitiveType::Boolean);
    return bits_ != 0;
}
std::int32_t Primitive::AsInt32() const {
    Expect(PrimitiveType::Int32);
    // Takes the low 32 bits first, then reads them as two's complement, so 0xFFFFFFFE gives -2.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}
std::int64_t Primitive::AsInt64() const {
    Expect(PrimitiveType::Int64);
    return static_cast<std::int64_t>(bits_);
}
float Primitive::AsSingle() const {
    Expect(PrimitiveType::Single);
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}
double Primitive::AsDouble() const {
    Expect(PrimitiveType::Double);
    return std::bit_cast<double>(bits_);
}

std::int64_t Primitive::AsSignedInteger() const {
    switch (type_) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::UInt16:
        // These types are unsigned and stored zero-extended, so the bits already are the number: a
        // UInt32 of 4294967295 stays positive.
        case PrimitiveType::UInt32: return static_cast<std::int64_t>(bits_);
        // Narrowing to the signed type of the original width brings the sign back: 0xFB is 251 as
        // stored bits and -5 after the cast.
        case PrimitiveType::SByte: return static_cast<std::int8_t>(bits_);
        case PrimitiveType::Int16: return static_cast<std::int16_t>(bits_);
        case PrimitiveType::Int32: return static_cast<std::int32_t>(bits_);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::UInt64:
        // A UInt64 or DateTime with the top bit set comes out negative; AsUnsignedInteger returns
        // its original bits.
        case PrimitiveType::DateTime: return static_cast<std::int64_t>(bits_);
        default: throw std::logic_error("primitive " + ToString(type_) + " is not an integer");
    }
}

// Sign-extends before the conversion, so an Int32 of -1 gives 2^64 - 1, not 4294967295. Throws for
// the same types as AsSignedInteger.
std::uint64_t Primitive::AsUnsignedInteger() const { return static_cast<std::uint64_t>(AsSignedInteger()); }

// --- Value ----------------------------------------------------------------------------------

Value::Value(std::shared_ptr<const StringObject> string) {
    // A null pointer leaves the Value null instead of storing an empty pointer, since the
    // accessors dereference without another check. The object and array constructors do the same.
    if (string) v_ = std::move(string);
}
Value::Value(std::shared_ptr<const Object> object) {
    if (object) v_ = std::move(object);
}
Value::Value(std::shared_ptr<const Array> array) {
    if (array) v_ = std::move(array);
}

Value Value::Decimal(std::string text) {
    Value v;
    // The bits are 0 for every Decimal, so comparing two Decimals by primitive() finds them equal
    // whatever their text; compare decimalText() as well. Copies of the Value share one text.
    v.v_ = DecimalBox{Primitive::FromBits(PrimitiveType::Decimal, 0),
                      std::make_shared<const std::string>(std::move(text))};
    return v;
}

const std::string& Value::decimalText() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (auto* d = std::get_if<DecimalBox>(&v_)) return *d->text;
    return empty;
}

Value Value::String(std::string text) {
    // Each call makes a new node with id 0, so two Values built from equal text have different
    // node() results.
    auto s = std::make_shared<StringObject>();
    s->value = std::move(text);
    return Value(std::shared_ptr<const StringObject>(std::move(s)));
}

namespace {
[[noreturn]] void WrongKind(const Value& v, const char* wanted) {
    // Describe only calls accessors that fit the current kind, so it does not come back here.
    throw std::logic_error("value is " + v.Describe() + ", not " + wanted);
}
}  // namespace

const Primitive& Value::primitive() const {
    if (auto* p = std::get_if<Primitive>(&v_)) return *p;
    // A Decimal sits in its own variant alternative but reports Kind::Primitive, so it has to be
    // looked up separately.
    if (auto* d = std::get_if<DecimalBox>(&v_)) return d->primitive;
    WrongKind(*this, "a primitive");
}
const std::string& Value::text() const { return stringObject().value; }
// The kind check sits in the Ptr accessors; text(), object() and array() reach it the same way.
const StringObject& Value::stringObject() const { return *stringPtr(); }
const Object& Value::object() const { return *objectPtr(); }
const Array& Value::array() const { return *arrayPtr(); }

const std::shared_ptr<const StringObject>& Value::stringPtr() const {
    if (auto* p = std::get_if<std::shared_ptr<const StringObject>>(&v_)) return *p;
    WrongKind(*this, "a string");
}
const std::shared_ptr<const Object>& Value::objectPtr() const {
    if (auto* p = std::get_if<std::shared_ptr<const Object>>(&v_)) return *p;
    WrongKind(*this, "an object");
}
const std::shared_ptr<const Array>& Value::arrayPtr() const {
    if (auto* p = std::get_if<std::shared_ptr<const Array>>(&v_)) return *p;
    WrongKind(*this, "an array");
}

const void* Value::node() const {
    switch (kind()) {
        case Kind::String: return stringPtr().get();
        case Kind::Object: return objectPtr().get();
        case Kind::Array: return arrayPtr().get();
        default: return nullptr;
    }
}

std::string Value::Describe() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Primitive: return ToString(primitive().type());
        case Kind::String: return "string";
        // className() reads through classInfo, so the object must have it set.
        case Kind::Object: return "object of class " + object().className();
        // Describes the declared element type and does not visit the elements, so the cost does
        // not grow with the array.
        case Kind::Array: return "array of " + array().elementType.Describe();
    }
    return "value";
}

// --- Object, Array --------------------------------------------------------------------------

const Value* Object::Find(std::string_view member) const {
    if (!classInfo) return nullptr;
    auto index = classInfo->IndexOf(member);
    // Guards against an object with fewer values than member names. A null result means no such
    // slot; a member that is null gives a pointer to a null Value. The pointer leads into values
    // and lasts only as long as that vector is unchanged.
    if (!index || *index >= values.size()) return nullptr;
    return &values[*index];
}

std::shared_ptr<Array> Array::Single(TypeInfo elementType, std::vector<Value> elements) {
    auto a = std::make_shared<Array>();
    a->shape = BinaryArrayType::Single;
    // Must run before elements is moved from below, or the size would be lost. Three elements give
    // lengths {3}; the count has to fit in 32 signed bits.
    a->lengths = {static_cast<std::int32_t>(elements.size())};
    a->elementType = std::move(elementType);
    a->elements = std::move(elements);
    return a;
}

// The fields can be set independently, so the shape alone does not prove rank 1 or a zero base.
bool Array::IsSingle() const { return shape == BinaryArrayType::Single && lengths.size() == 1 && lowerBounds.empty(); }

}  // namespace engine::nrbf
