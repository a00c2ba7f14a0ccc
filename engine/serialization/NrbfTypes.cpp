/*
 * Turns the enumeration bytes of the stream into names for messages and answers a few questions
 * about them: which primitive types a value can have, how wide they are and which array shapes
 * carry lower bounds. The functions keep no state and may be called in any order. A byte cast to
 * one of these enumerations can hold a number that has no enumerator, so each function also gives
 * a defined answer for such numbers.
 */
#include "engine/serialization/NrbfTypes.h"

#include <cstdio>

namespace engine::nrbf {
namespace {

// The mask keeps the result to two hex digits, so the text is 14 characters plus the terminator
// and fits the buffer. A value of 19 gives "unknown (0x13)".
std::string Unknown(unsigned value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "unknown (0x%02X)", value & 0xFFu);
    return buffer;
}

}  // namespace

std::string ToString(RecordType type) {
    // There is no default label, so a compiler with switch warnings enabled can point out an
    // enumerator that was added without a name.
    switch (type) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    // Reached only when no case matched. A byte of 18 gives "record type unknown (0x12)"; the
    // prefix tells the reader which enumeration the number belongs to.
    return "record type " + Unknown(static_cast<unsigned>(type));
}

std::string ToString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "binary type " + Unknown(static_cast<unsigned>(type));
}

std::string ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        // Null and String have names here although IsValuePrimitive rejects them, so a message can
        // still show such a type.
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    return "primitive type " + Unknown(static_cast<unsigned>(type));
}

std::string ToString(BinaryArrayType type) {
    switch (type) {
        case BinaryArrayType::Single: return "Single";
        case BinaryArrayType::Jagged: return "Jagged";
        case BinaryArrayType::Rectangular: return "Rectangular";
        case BinaryArrayType::SingleOffset: return "SingleOffset";
        case BinaryArrayType::JaggedOffset: return "JaggedOffset";
        case BinaryArrayType::RectangularOffset: return "RectangularOffset";
    }
    return "array shape " + Unknown(static_cast<unsigned>(type));
}

bool IsValuePrimitive(PrimitiveType type) {
    const auto v = static_cast<unsigned>(type);
    // Rejects 0, 4, 17, 18 and everything above. Decimal (5) passes even though FixedSize gives 0
    // for it.
    return v >= 1 && v <= 16 && v != 4;
}

std::size_t FixedSize(PrimitiveType type) {
    // Indexed by the type's value: Boolean 1, Byte 1, Char -, 4 -, Decimal -, Double 8,
    // Int16 2, Int32 4, Int64 8, SByte 1, Single 4, TimeSpan 8, DateTime 8, UInt16 2,
    // UInt32 4, UInt64 8.
    static constexpr std::uint8_t kSizes[19] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8, 0, 0};
    const auto v = static_cast<unsigned>(type);
    // The bound check comes before the lookup because the enumeration can hold values up to 255.
    // Int32 is 8, and kSizes[8] is 4. A result of 0 also covers 0, 4, Null, String and unknown
    // values, so 0 alone does not prove a valid variable-size type; IsValuePrimitive tells them
    // apart.
    return v < 19 ? kSizes[v] : 0;
}

bool HasLowerBounds(BinaryArrayType shape) {
    // An unknown shape value matches none of the three and gives false.
    return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
           shape == BinaryArrayType::RectangularOffset;
}

}  // namespace engine::nrbf
