#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/serialization/NrbfTypes.h"

// The generic value tree of an MS-NRBF stream: what NrbfReader produces and NrbfWriter
// consumes. Objects, arrays and strings are shared, immutable nodes; a node reached through
// two references is the same node (the tree is a directed acyclic graph). Enumerations
// appear as objects of their class with the single member "value__".
namespace engine::nrbf {

// The declared type of a class member or of array elements (BinaryTypeEnumeration plus its
// additional information).
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;  // Primitive, PrimitiveArray
    std::string className;                              // SystemClass, Class
    std::string libraryName;                            // Class

    static TypeInfo Primitive(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);
    static TypeInfo ObjectArray();
    static TypeInfo StringArray();
    static TypeInfo PrimitiveArray(PrimitiveType type);

    // "Int32", "String", "Class PlayerManager+HouseData[]", "PrimitiveArray of Boolean".
    std::string Describe() const;

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

// Class metadata, shared by every object of the class (ClassWithId reuses it).
struct ClassInfo {
    std::string name;
    std::string libraryName;  // empty for system classes
    bool isSystemClass = false;
    // False when the stream declared the class without member types (ClassWithMembers,
    // SystemClassWithMembers); memberTypes is then empty.
    bool hasMemberTypes = true;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;

    std::optional<std::size_t> IndexOf(std::string_view member) const;

    friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

// A primitive value. The payload is kept as its little-endian bits zero-extended to 64 bits
// (bool 0/1, integers in two's complement, floats as IEEE bits, Char as its UTF-16 code
// unit), so that reading and writing reproduce every bit. Trivially copyable. A Decimal has
// no bits: its text is held by the Value (Value::Decimal, Value::decimalText).
class Primitive {
public:
    Primitive() = default;
    static Primitive FromBits(PrimitiveType type, std::uint64_t bits);
    static Primitive Boolean(bool value);
    static Primitive Byte(std::uint8_t value);
    static Primitive SByte(std::int8_t value);
    static Primitive Int16(std::int16_t value);
    static Primitive UInt16(std::uint16_t value);
    static Primitive Int32(std::int32_t value);
    static Primitive UInt32(std::uint32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive UInt64(std::uint64_t value);
    static Primitive Single(float value);
    static Primitive Double(double value);
    static Primitive Char(char16_t value);
    static Primitive TimeSpan(std::int64_t ticks);
    static Primitive DateTime(std::uint64_t ticksAndKind);

    PrimitiveType type() const { return type_; }
    std::uint64_t bits() const { return bits_; }

    // Typed access; each throws std::logic_error if the value has another type.
    bool AsBoolean() const;
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    float AsSingle() const;
    double AsDouble() const;
    // Any integer type widened (Char as its code unit, TimeSpan as ticks); throws for others.
    std::int64_t AsSignedInteger() const;
    std::uint64_t AsUnsignedInteger() const;

    friend bool operator==(const Primitive&, const Primitive&) = default;

private:
    Primitive(PrimitiveType type, std::uint64_t bits) : type_(type), bits_(bits) {}
    void Expect(PrimitiveType type) const;

    PrimitiveType type_ = PrimitiveType::Int32;
    std::uint64_t bits_ = 0;
};

static_assert(std::is_trivially_copyable_v<Primitive>);

struct StringObject;
struct Object;
struct Array;

class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, String, Object, Array };

    Value() = default;  // null
    Value(Primitive primitive) : v_(primitive) {}
    Value(std::shared_ptr<const StringObject> string);
    Value(std::shared_ptr<const Object> object);
    Value(std::shared_ptr<const Array> array);
    static Value String(std::string text);
    // A Decimal primitive with its text as the reference writer writes it ("-12.50").
    static Value Decimal(std::string text);

    Kind kind() const {
        const std::size_t i = v_.index();
        return i == kDecimalIndex ? Kind::Primitive : static_cast<Kind>(i);
    }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsPrimitive() const { return kind() == Kind::Primitive; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsArray() const { return kind() == Kind::Array; }

    // Access; each throws std::logic_error if the value is of another kind. The references
    // point into the shared node this value holds: they stay valid while this value (or
    // another holding the same node) lives.
    const Primitive& primitive() const;
    // The text of a Decimal primitive; empty for every other value.
    const std::string& decimalText() const;
    const std::string& text() const;
    const StringObject& stringObject() const;
    const Object& object() const;
    const Array& array() const;
    const std::shared_ptr<const StringObject>& stringPtr() const;
    const std::shared_ptr<const Object>& objectPtr() const;
    const std::shared_ptr<const Array>& arrayPtr() const;

    // The shared node for strings, objects and arrays (reference identity), else nullptr.
    const void* node() const;

    // "null", "Int32", "string", "object of class X", "array of Boolean".
    std::string Describe() const;

private:
    struct DecimalBox {
        Primitive primitive;
        std::shared_ptr<const std::string> text;
    };
    static constexpr std::size_t kDecimalIndex = 5;

    std::variant<std::monostate, Primitive, std::shared_ptr<const StringObject>, std::shared_ptr<const Object>,
                 std::shared_ptr<const Array>, DecimalBox>
        v_;
};

struct StringObject {
    std::int32_t id = 0;  // as read; the writer assigns its own
    std::string value;    // UTF-8
};

struct Object {
    std::int32_t id = 0;  // as read (negative for value types); the writer assigns its own
    // Written inline where it is used, with a fresh id each time (a value type: struct or
    // enumeration); otherwise written once and referenced.
    bool isValueType = false;
    std::shared_ptr<const ClassInfo> classInfo;
    std::vector<Value> values;  // parallel to classInfo->memberNames

    const std::string& className() const { return classInfo->name; }
    // The member's value (within `values`: valid while this object lives unchanged), or
    // nullptr if the class has no such member.
    const Value* Find(std::string_view member) const;
};

struct Array {
    std::int32_t id = 0;  // as read; the writer assigns its own
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension for offset shapes, else empty
    TypeInfo elementType;
    std::vector<Value> elements;  // all elements in row-major order

    // A one-dimensional, zero-based array (the ArraySingle* records and BinaryArray Single).
    static std::shared_ptr<Array> Single(TypeInfo elementType, std::vector<Value> elements);
    bool IsSingle() const;  // shape Single, rank 1, no lower bounds
};

}  // namespace engine::nrbf
