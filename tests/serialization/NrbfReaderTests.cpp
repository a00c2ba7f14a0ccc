// The generic MS-NRBF reader and writer: the records a conforming writer can produce, and
// hostile input, every case a clear NrbfError.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/core/save/SaveRecordCodec.h"

using namespace engine::nrbf;
using savetest::StreamBuilder;

namespace {

// Header, library 2, and the start of a ClassWithMembersAndTypes record (id 1, class "C")
// with the given member names and raw member-type bytes (binary types then additional info).
StreamBuilder TypedClass(const std::vector<std::string>& names, std::initializer_list<std::uint8_t> typeBytes) {
    // Stops just before the member values: the caller appends them in the order of the names and
    // then calls End(). Some cases stop earlier, because the error lies in the type bytes.
    StreamBuilder b;
    b.Header().Library(2).U8(5).I32(1).Str("C").I32(static_cast<std::int32_t>(names.size()));
    for (const auto& n : names) b.Str(n);
    // The closing 2 is the id of the library declared at the start; it follows the type
    // information in this record.
    b.Raw(typeBytes).I32(2);
    return b;
}

// The same tree after writing and reading again, compared by its flattened listing.
void ExpectRoundTrip(const Value& tree) {
    // Does not compare with the stream the tree came from, since a valid stream need not be in the
    // writer's form. Tests that expect the same bytes back check that themselves.
    const auto bytes = NrbfWriter::Write(tree);
    const Value again = NrbfReader::Read(bytes);
    EXPECT_EQ(savetest::Flatten(again), savetest::Flatten(tree));
    EXPECT_EQ(NrbfWriter::Write(again), bytes);  // canonical: stable under a second pass
}

TEST(NrbfReader, TypedClassWithPrimitivesStringsAndNull) {
    // Seven types need only five infos: String (1) and Object (2) take none. The infos 8, 6, 3, 5
    // and 12 stand for Int32, Double, Char, Decimal and TimeSpan, for i, d, c, m and t.
    auto b = TypedClass({"i", "s", "n", "d", "c", "m", "t"}, {0, 1, 2, 0, 0, 0, 0, /*infos*/ 8, 6, 3, 5, 12});
    // Declared primitives are written as bare values; the string needs a record of its own (6,
    // with id 3), and 10 is the null record.
    b.I32(-7).U8(6).I32(3).Str("héllo").U8(10);
    b.Raw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // 1.5 as Double
    b.Raw({0xD0, 0xAF});                    // 'Я' as a UTF-8 Char
    b.Str("-12.50");                        // Decimal
    b.Raw({1, 0, 0, 0, 0, 0, 0, 0x80});     // TimeSpan
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    const Object& o = v.object();
    EXPECT_EQ(o.className(), "C");
    EXPECT_EQ(o.classInfo->libraryName, "Lib");
    EXPECT_EQ(o.Find("i")->primitive().AsInt32(), -7);
    EXPECT_EQ(o.Find("s")->text(), "héllo");
    EXPECT_TRUE(o.Find("n")->IsNull());
    EXPECT_EQ(o.Find("d")->primitive().AsDouble(), 1.5);
    // 0xD0 0xAF decodes to (0x10 << 6) | 0x2F = 0x042F.
    EXPECT_EQ(o.Find("c")->primitive().bits(), 0x042Fu);
    // Decimals stay text, so the trailing zero survives.
    EXPECT_EQ(o.Find("m")->decimalText(), "-12.50");
    // Both the lowest and the highest bit are set, so lost bits or a wrong byte order would show.
    EXPECT_EQ(o.Find("t")->primitive().AsSignedInteger(), static_cast<std::int64_t>(0x8000000000000001ULL));
    ExpectRoundTrip(v);
    EXPECT_EQ(NrbfWriter::Write(v), b.bytes);
}

TEST(NrbfReader, UntypedClassesTakeTheirTypesFromTheValues) {
    StreamBuilder b;
    b.Header().Library(2).U8(3).I32(1).Str("U").I32(3).Str("a").Str("b").Str("c").I32(2);
    // Without declared types a primitive must name its own: record 8, then type 8 for Int32, then
    // the value. In a typed class the same 5 would be four bare bytes.
    b.U8(8).U8(8).I32(5).U8(6).I32(3).Str("x").U8(10);
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    EXPECT_FALSE(v.object().classInfo->hasMemberTypes);
    EXPECT_EQ(v.object().values[0].primitive().AsInt32(), 5);
    EXPECT_EQ(v.object().values[1].text(), "x");
    ExpectRoundTrip(v);
    EXPECT_EQ(NrbfWriter::Write(v), b.bytes);
}

TEST(NrbfReader, ForwardAndBackwardReferencesAndSharedNodes) {
    // Root (1) has a forward reference to array 3 twice and an inline string 4; array 3 refers
    // back to string 4 and forward to object 5 (a system class with types).
    auto b = TypedClass({"a", "b", "s"}, {5, 5, 1});
    // Arrays are not written inline as members, so the root holds references and array 3 follows
    // it. The string, by contrast, is inline.
    b.U8(9).I32(3).U8(9).I32(3).U8(6).I32(4).Str("shared");
    b.U8(16).I32(3).I32(3).U8(9).I32(4).U8(9).I32(5).U8(10);
    // A system class record carries no library id. Its one member is an Int64 (9), stored low byte
    // first, which gives 0x0807060504030201.
    b.U8(4).I32(5).Str("System.Pair").I32(1).Str("k").U8(0).U8(9).Raw({1, 2, 3, 4, 5, 6, 7, 8});
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    const Object& o = v.object();
    ASSERT_TRUE(o.values[0].IsArray());
    EXPECT_EQ(o.values[0].node(), o.values[1].node());  // one node for both references
    const Array& a = o.values[0].array();
    // Pointer equality: the array refers to the root's own string, not to a copy with the same
    // text.
    EXPECT_EQ(a.elements[0].node(), o.values[2].node());
    EXPECT_TRUE(a.elements[1].object().classInfo->isSystemClass);
    EXPECT_EQ(a.elements[1].object().values[0].primitive().AsInt64(), 0x0807060504030201);
    EXPECT_TRUE(a.elements[2].IsNull());
    ExpectRoundTrip(v);
    EXPECT_EQ(NrbfWriter::Write(v), b.bytes);
}

TEST(NrbfReader, ClassWithIdReusesMetadataAndValueTypesAreInline) {
    // Root with two members of a value type "P" (Int32 x): the second is a ClassWithId.
    StreamBuilder b;
    b.Header().Library(2).U8(5).I32(1).Str("C").I32(2).Str("p").Str("q").U8(4).U8(4);
    // Infos for the two members, a class name and library id each, then the root's own library id.
    b.Str("P").I32(2).Str("P").I32(2).I32(2);
    // The first P declares its layout under id -3 and holds 10.
    b.U8(5).I32(-3).Str("P").I32(1).Str("x").U8(0).U8(8).I32(2).I32(10);
    // The second gives its own id, then -3 to reuse that layout, so only the value 20 follows.
    b.U8(1).I32(-4).I32(-3).I32(20);
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    const Object& o = v.object();
    EXPECT_TRUE(o.values[0].object().isValueType);
    EXPECT_EQ(o.values[0].object().classInfo, o.values[1].object().classInfo);
    EXPECT_EQ(o.values[1].object().values[0].primitive().AsInt32(), 20);
    EXPECT_EQ(NrbfWriter::Write(v), b.bytes);
}

TEST(NrbfReader, NullRunsInObjectAndStringArrays) {
    // 1 null, a run of 3 (short form), a typed Int32, a run of 295 (long form).
    StreamBuilder b;
    b.Header().U8(16).I32(1).I32(300);
    // The slots add up to the declared length: 1 + 3 + 1 + 295 = 300. Record 13 has a one-byte
    // count, so the run of 295 needs record 14 with its Int32 count.
    b.U8(10).U8(13).U8(3).U8(8).U8(8).I32(9).U8(14).I32(295);
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    const Array& a = v.array();
    ASSERT_EQ(a.elements.size(), 300u);
    EXPECT_TRUE(a.elements[3].IsNull());
    EXPECT_EQ(a.elements[4].primitive().AsInt32(), 9);
    EXPECT_TRUE(a.elements[299].IsNull());
    // The writer merges the first 1 + 3 nulls into one run of 4.
    StreamBuilder canonical;
    canonical.Header().U8(16).I32(1).I32(300).U8(13).U8(4).U8(8).U8(8).I32(9).U8(14).I32(295).End();
    EXPECT_EQ(NrbfWriter::Write(v), canonical.bytes);

    StreamBuilder s;
    s.Header().U8(17).I32(1).I32(4).U8(6).I32(2).Str("a").U8(13).U8(2).U8(9).I32(2).End();
    const Value sv = NrbfReader::Read(s.bytes);
    EXPECT_EQ(sv.array().elements[0].node(), sv.array().elements[3].node());
    EXPECT_EQ(NrbfWriter::Write(sv), s.bytes);
}

TEST(NrbfReader, GeneralBinaryArrays) {
    // A 2x3 rectangular Int32 array, a jagged array, and a one-dimensional array with a lower bound.
    StreamBuilder b;
    b.Header().U8(16).I32(1).I32(3).U8(9).I32(2).U8(9).I32(3).U8(9).I32(4);
    // Shape 2 is rectangular: rank 2, lengths 2 and 3, then the element type Int32.
    b.U8(7).I32(2).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
    // All six values stand in one flat run, the last index fastest, so elements[5] is row 1,
    // column 2, which holds 50.
    for (int i = 0; i < 6; ++i) b.I32(i * 10);
    // Shape 1 is jagged: two elements of type Int32 array, one a reference to array 5, which is
    // defined last, and one null.
    b.U8(7).I32(3).U8(1).I32(1).I32(2).U8(7).U8(8).U8(9).I32(5).U8(10);
    // Shape 3 adds a lower bound, here 5, after the length. The bound does not shift storage: the
    // element at index 6 is elements[1].
    b.U8(7).I32(4).U8(3).I32(1).I32(2).I32(5).U8(1).U8(6).I32(6).Str("p").U8(6).I32(7).Str("q");
    b.U8(15).I32(5).I32(1).U8(8).I32(77);
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    const Array& rect = v.array().elements[0].array();
    EXPECT_EQ(rect.shape, BinaryArrayType::Rectangular);
    EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(rect.elements[5].primitive().AsInt32(), 50);
    const Array& jagged = v.array().elements[1].array();
    EXPECT_EQ(jagged.elementType, TypeInfo::PrimitiveArray(PrimitiveType::Int32));
    EXPECT_EQ(jagged.elements[0].array().elements[0].primitive().AsInt32(), 77);
    const Array& offset = v.array().elements[2].array();
    EXPECT_EQ(offset.lowerBounds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(offset.elements[1].text(), "q");
    EXPECT_EQ(NrbfWriter::Write(v), b.bytes);
}

TEST(NrbfReader, LibrariesMayPrecedeAnyClassRecordInline) {
    auto b = TypedClass({"o"}, {2});
    // The member value is preceded by a library record that fills no slot itself; class D then
    // refers to library 3.
    b.Library(3, "Other").U8(5).I32(4).Str("D").I32(0).I32(3);
    b.End();
    const Value v = NrbfReader::Read(b.bytes);
    EXPECT_EQ(v.object().values[0].object().classInfo->libraryName, "Other");
    ExpectRoundTrip(v);
}

TEST(NrbfReader, LimitsAreConfigurable) {
    const auto bytes = savetest::Fixture("player-rich.dat");
    ReaderLimits shallow;
    shallow.maxDepth = 2;  // root -> houses -> HouseData is 3 deep
    EXPECT_THROW(NrbfReader::Read(bytes, shallow), NrbfError);
    auto trailing = bytes;
    trailing.push_back(0);
    EXPECT_THROW(NrbfReader::Read(trailing), NrbfError);
    ReaderLimits lenient;
    // The bytes refused just above are accepted once trailing data is allowed.
    lenient.allowTrailingBytes = true;
    EXPECT_NO_THROW(NrbfReader::Read(trailing, lenient));
}

// --- Hostile input ----------------------------------------------------------------------------

struct HostileCase {
    // Also becomes the test's name with other characters turned into underscores, so two names
    // must differ in more than punctuation.
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expected;  // part of the message
};

std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // Copies the bytes, so a builder may be a temporary or local to a block. The two texts are
    // kept as pointers and must be string literals.
    auto add = [&](const char* name, const StreamBuilder& b, const char* expected) {
        cases.push_back({name, b.bytes, expected});
    };
    add("empty", StreamBuilder(), "unexpected end of data");
    add("no header", StreamBuilder().U8(5), "does not start with a SerializedStreamHeader");
    // A whole header takes 17 bytes: the record type and four Int32 values.
    add("truncated header", StreamBuilder().Raw({0, 1, 0}), "unexpected end of data");
    add("bad version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0), "unsupported format version 2.0");
    add("no MessageEnd", StreamBuilder().Header(), "no MessageEnd");
    add("unknown record", StreamBuilder().Header().U8(0x20), "unknown record type 0x20");
    add("method call", StreamBuilder().Header().U8(21), "unsupported MethodCall");
    add("second header", StreamBuilder().Header().Header(),
        "unexpected SerializedStreamHeader record at the top level");
    add("null at top level", StreamBuilder().Header().U8(10), "unexpected ObjectNull record at the top level");
    // Length prefixes carry 7 bits per byte, low bits first. These five bytes give 2147483647, a
    // legal length that the file cannot hold.
    add("string longer than the file", StreamBuilder().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
        "exceeds the");
    add("length prefix of 6 bytes", StreamBuilder().Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
        "longer than 5 bytes");
    // The last byte puts ones in bits 28 to 31, giving 0xFFFFFFFF, which exceeds the Int32
    // maximum.
    add("length out of range", StreamBuilder().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
        "out of range");
    // 0xC0 0x80 spells NUL in two bytes where UTF-8 requires the shortest form.
    add("overlong UTF-8", StreamBuilder().Header().U8(6).I32(1).Raw({2, 0xC0, 0x80}).End(),
        "not valid UTF-8 (byte 0xC0)");
    // These bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow.
    add("UTF-8 surrogate", StreamBuilder().Header().U8(6).I32(1).Raw({3, 0xED, 0xA0, 0x80}).End(), "not valid UTF-8");
    add("UTF-8 0xFF", StreamBuilder().Header().U8(6).I32(1).Raw({2, 'a', 0xFF}).End(), "not valid UTF-8 (byte 0xFF)");
    add("invalid UTF-8 member name", StreamBuilder().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Raw({1, 0x80}),
        "member name is not valid UTF-8");
    add("negative member count", StreamBuilder().Header().Library(2).U8(5).I32(1).Str("C").I32(-1),
        "member count is negative (-1)");
    add("member count larger than the file", StreamBuilder().Header().Library(2).U8(5).I32(1).Str("C").I32(0x7FFFFFFF),
        "member count 2147483647 of class C exceeds");
    add("negative array length", StreamBuilder().Header().U8(15).I32(1).I32(-5).U8(8), "array length is negative (-5)");
    add("primitive array larger than the file", StreamBuilder().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(9),
        "array of 2147483647 Int64 values exceeds");
    // A null run takes five bytes whatever its count, so the remaining bytes cannot bound the
    // array's length. The limit on slots for a stream of this size catches it.
    add("null run bomb", StreamBuilder().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(),
        "member and element slots, more than a stream of");
    add("null run past the array", StreamBuilder().Header().U8(16).I32(1).I32(2).U8(13).U8(5).End(),
        "run of 5 nulls does not fit the array's 2 remaining");
    add("empty null run", StreamBuilder().Header().U8(16).I32(1).I32(2).U8(13).U8(0).End(), "run of 0 nulls");
    add("negative null run", StreamBuilder().Header().U8(16).I32(1).I32(2).U8(14).I32(-1).End(),
        "null count is negative");
    add("null run as a member", TypedClass({"o"}, {2}).U8(14).I32(3).End(),
        "ObjectNullMultiple records are only valid among array elements");
    add("array inline as a member", TypedClass({"o"}, {2}).U8(16).I32(3).I32(0).End(),
        "unexpected ArraySingleObject record where a member value was expected");
    add("MessageEnd as a member", TypedClass({"o"}, {2}).End(), "unexpected MessageEnd record where a member value");
    // Array 1 refers to 2 and 2 back to 1. Each id is defined, so only following the references
    // finds the loop.
    add("cycle", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(9).I32(2).U8(16).I32(2).I32(1).U8(9).I32(1).End(),
        "reference cycle");
    add("self reference", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(9).I32(1).End(), "reference cycle");
    add("dangling reference", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(9).I32(7).End(),
        "reference to object id 7, which the stream does not define");
    add("duplicate id", StreamBuilder().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(),
        "object id 1 is defined twice (first at byte offset 17)");
    add("unknown library", StreamBuilder().Header().U8(5).I32(1).Str("C").I32(0).I32(9).End(),
        "library id 9 is not declared by an earlier BinaryLibrary");
    add("duplicate library", StreamBuilder().Header().Library(2).Library(2).End(), "library id 2 is declared twice");
    add("unknown metadata", StreamBuilder().Header().U8(1).I32(1).I32(5).End(),
        "ClassWithId refers to metadata id 5, which no earlier class record declares");
    add("primitive type 4", TypedClass({"x"}, {0, 4}), "is not a primitive value type (0x04)");
    // 18 is a known type, unlike 4, but a string is written as a record of its own and not as a
    // bare value.
    add("primitive type String", TypedClass({"x"}, {0, 18}), "is not a primitive value type (0x12, String)");
    add("unknown binary type", TypedClass({"x"}, {9}), "unknown binary type 0x09");
    add("Boolean 2", TypedClass({"x"}, {0, 1}).U8(2).End(), "Boolean byte 0x02 is neither 0 nor 1");
    add("String member holds an Int32", TypedClass({"x"}, {1}).U8(8).U8(8).I32(5).End(),
        "a value declared String holds Int32");
    // The reference comes before array 3, so its element type can be checked only once the array
    // has been read.
    add("Boolean array member holds an Int32 array",
        TypedClass({"x"}, {7, 1}).U8(9).I32(3).U8(15).I32(3).I32(1).U8(8).I32(1).End(),
        "a value declared PrimitiveArray of Boolean holds array of Int32");
    add("String member refers to an array", TypedClass({"x"}, {1}).U8(9).I32(3).U8(16).I32(3).I32(0).End(),
        "a value declared String holds array of Object");
    add("string array holds an Int32", StreamBuilder().Header().U8(17).I32(1).I32(1).U8(8).U8(8).I32(5).End(),
        "a value declared String holds Int32");
    add("trailing bytes", StreamBuilder().Header().U8(6).I32(1).Str("a").End().U8(0), "1 byte(s) after MessageEnd");
    add("root not defined", StreamBuilder().Header(5).U8(6).I32(1).Str("a").End(),
        "the root object id 5 is not defined by any record");
    add("BinaryArray rank 0", StreamBuilder().Header().U8(7).I32(1).U8(0).I32(0), "array rank 0 is not valid");
    add("BinaryArray Single of rank 2", StreamBuilder().Header().U8(7).I32(1).U8(0).I32(2),
        "array rank 2 is not valid for a Single array");
    // 0x10000 times 0x10000 is 2^32, which wraps to 0 in 32 bits; the product must be formed in a
    // wider type or checked before multiplying.
    add("BinaryArray too large", StreamBuilder().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000),
        "has too many elements");
    add("BinaryArray bad shape", StreamBuilder().Header().U8(7).I32(1).U8(9), "unknown BinaryArray shape 0x09");
    add("Decimal that is not a number", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(8).U8(5).Str("1e5").End(),
        "Decimal text \"1e5\" is not a number");
    add("Char that is not UTF-8", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(8).U8(3).U8(0xFF).End(),
        "Char does not start a UTF-8 code unit");
    add("MemberPrimitiveTyped of type Null", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(8).U8(17).End(),
        "is not a primitive value type");
    {
        // Value types nested inline 100 deep: class N { N next; } through ClassWithId.
        StreamBuilder b;
        b.Header().Library(2).U8(5).I32(1).Str("N").I32(1).Str("next").U8(4).Str("N").I32(2).I32(2);
        // Each step opens another N inside the last one, reusing the layout of id 1; the ids run
        // from -10 to -109.
        for (int i = 0; i < 100; ++i) b.U8(1).I32(-10 - i).I32(1);
        b.U8(10).End();
        add("deep inline nesting", b, "records nested deeper than 64 levels");
    }
    {
        // A chain of 100 arrays, each referring to the next.
        StreamBuilder b;
        b.Header();
        // These records lie side by side, so reading them does not nest. The depth appears only
        // when the references are followed, hence the different message.
        for (int i = 1; i <= 100; ++i) b.U8(16).I32(i).I32(1).U8(9).I32(i + 1);
        b.U8(16).I32(101).I32(0).End();
        add("deep reference chain", b, "object graph nested deeper than 64 levels");
    }
    return cases;
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsAClearError) {
    const HostileCase& c = GetParam();
    try {
        NrbfReader::Read(c.bytes);
        FAIL() << "no error for " << c.name;
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("at byte offset"), std::string::npos);
        EXPECT_LE(e.offset(), c.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(HostileCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters: isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(NrbfReaderHostile, ErrorOffsetsPointAtTheFault) {
    try {
        NrbfReader::Read(StreamBuilder().Header().U8(6).I32(1).Raw({2, 'a', 0xFF}).End().bytes);
        FAIL();
    } catch (const NrbfError& e) {
        EXPECT_EQ(e.offset(), 24u);  // 17 header + 1 record + 4 id + 1 length + 'a'
        // The bare description leaves out the offset text that what() includes.
        EXPECT_EQ(e.description(), "string is not valid UTF-8 (byte 0xFF)");
    }
}

TEST(NrbfReaderHostile, EveryTruncationOfEveryFixtureIsAnError) {
    for (const char* name : {"player-rich.dat", "player-fresh.dat", "managers-full.dat", "managers-no-items.dat",
                             "player-empty-arrays.dat"}) {
        const auto bytes = savetest::Fixture(name);
        // Starts with an empty input and ends one byte short; that last cut removes only the
        // MessageEnd record.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
            EXPECT_THROW(NrbfReader::Read(prefix), NrbfError) << name << " cut at " << n;
        }
    }
}

TEST(NrbfReaderHostile, EveryByteChangeOfAFixtureIsReadOrRefused) {
    // Never a crash: each change gives a tree (then the record check decides) or an NrbfError.
    const auto bytes = savetest::Fixture("player-rich.dat");
    std::size_t refused = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (std::uint8_t x : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            auto changed = bytes;
            changed[i] ^= x;
            try {
                const Value v = NrbfReader::Read(changed);
                (void)SaveRecordCodec::PlayerFromTree(v);
            } catch (const NrbfError&) {
                // The stream itself is broken. The other handler counts trees that read well but
                // do not form a player record; any other exception escapes and fails the test.
                ++refused;
            } catch (const SaveRecordError&) {
                ++refused;
            }
        }
    }
    // Not every change need be refused: a flipped bit in a stored number may still give a valid
    // record.
    EXPECT_GT(refused, 0u);
}

// --- Writer errors ----------------------------------------------------------------------------

TEST(NrbfWriter, RefusesTreesThatCannotBeWritten) {
    // A root must be a record with an identity, which null and a bare primitive lack. The third
    // text is the overlong NUL that the reader also refuses.
    EXPECT_THROW(NrbfWriter::Write(Value()), NrbfError);
    EXPECT_THROW(NrbfWriter::Write(Value(Primitive::Int32(1))), NrbfError);
    EXPECT_THROW(NrbfWriter::Write(Value::String("\xC0\x80")), NrbfError);

    // One object is reused and broken in a single way for each check. Value gets a pointer to
    // const, while obj still allows changes between the checks.
    auto ci = std::make_shared<ClassInfo>();
    ci->name = "C";
    ci->libraryName = "L";
    ci->memberNames = {"x"};
    ci->memberTypes = {TypeInfo::Primitive(PrimitiveType::Int32)};
    auto obj = std::make_shared<Object>();
    obj->classInfo = ci;
    obj->values = {Value(Primitive::Single(1.0f))};  // declared Int32
    EXPECT_THROW(NrbfWriter::Write(Value(std::shared_ptr<const Object>(obj))), NrbfError);
    obj->values = {};  // one value missing
    EXPECT_THROW(NrbfWriter::Write(Value(std::shared_ptr<const Object>(obj))), NrbfError);

    auto arr = Array::Single(TypeInfo::Primitive(PrimitiveType::Boolean), {Value(Primitive::Int32(3))});
    EXPECT_THROW(NrbfWriter::Write(Value(std::shared_ptr<const Array>(arr))), NrbfError);
    arr->elements.clear();  // lengths say 1
    EXPECT_THROW(NrbfWriter::Write(Value(std::shared_ptr<const Array>(arr))), NrbfError);
}

}  // namespace
