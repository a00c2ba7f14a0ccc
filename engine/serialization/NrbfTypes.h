#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The enumerations of the MS-NRBF format ([MS-NRBF] Binary Format Data
// Structure, sections 2.1.2). Values are the bytes found in the stream.
namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. 4 is unused; Null and String never type a primitive value.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryArrayTypeEnumeration: the shape of a BinaryArray record.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Names for messages ("ClassWithId", "Int32", ...); unknown values print as "unknown (0xNN)".
std::string ToString(RecordType type);
std::string ToString(BinaryType type);
std::string ToString(PrimitiveType type);
std::string ToString(BinaryArrayType type);

// True for the primitive types a value can have (1..16 except 4).
bool IsValuePrimitive(PrimitiveType type);
// Fixed size in bytes of a primitive value, 0 for the variable-size ones (Char, Decimal).
std::size_t FixedSize(PrimitiveType type);
// True for the shapes that carry lower bounds.
bool HasLowerBounds(BinaryArrayType shape);

}  // namespace engine::nrbf
