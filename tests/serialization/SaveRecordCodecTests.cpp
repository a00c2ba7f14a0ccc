// Strict mapping between NRBF trees and the save records: class names, member names, order
// and types are checked; the library name is not.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "SaveTestSupport.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Utf8.h"
#include "game/core/save/PlayerSaveConversions.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveRecordCodec.h"

using namespace engine::nrbf;

namespace {

// The fixture is read and parsed again on each call, so a case starts from its own tree.
Value RichTree() { return NrbfReader::Read(savetest::Fixture("player-rich.dat")); }
Value ManagersTree() { return NrbfReader::Read(savetest::Fixture("managers-full.dat")); }

// Copies of a tree's root with one thing changed.
struct Edit {
    // A copy of the top object only. Nested arrays and objects are held through pointers to const,
    // so a change deeper down needs a copy of that level too, put back into its slot here.
    std::shared_ptr<Object> obj;
    // The class description sits behind a shared pointer, so it is copied separately; editing it
    // in place could also change other objects described by it.
    std::shared_ptr<ClassInfo> ci;
    explicit Edit(const Value& v)
        : obj(std::make_shared<Object>(v.object())), ci(std::make_shared<ClassInfo>(*v.object().classInfo)) {}
    // The edited class description reaches the object only here, so a tree must be taken through
    // Done. The returned Value points at the same object as obj, so an Edit is finished once Done
    // has been called.
    Value Done() {
        obj->classInfo = ci;
        return Value(std::shared_ptr<const Object>(obj));
    }
};

// The member must exist: the result of IndexOf is dereferenced without a check.
std::size_t Index(const Value& v, const char* member) { return *v.object().classInfo->IndexOf(member); }

// Copies the houses array, lets the callback change the copy and puts it into a copied root, so
// the tree passed in keeps its own array. The homes inside are still shared with the original; a
// callback that changes one wraps it in its own Edit and stores the result back.
Value WithHouses(const Value& root, std::function<void(Array&)> change) {
    Edit e(root);
    const std::size_t i = Index(root, "houses");
    auto a = std::make_shared<Array>(root.object().values[i].array());
    change(*a);
    e.obj->values[i] = Value(std::shared_ptr<const Array>(a));
    return e.Done();
}

// One row of the table: a tree that must be refused and the text its error must contain.
struct StrictCase {
    // Becomes part of the test's name, so it must stay unique after every character other than a
    // letter or digit has turned into an underscore.
    const char* name;
    // A function rather than a finished tree, so the fixture is read when the test runs and not
    // while the table of cases is being built.
    std::function<Value()> tree;
    // Looked for anywhere in the message, so a row may leave out the leading path.
    const char* expected;
};

std::vector<StrictCase> PlayerCases() {
    return {
        {"wrong class",
         [] {
             Edit e(RichTree());
             e.ci->name = "PlayerManager+SaveDatum";
             return e.Done();
         },
         "PlayerManager+SaveData: expected class PlayerManager+SaveData, found class PlayerManager+SaveDatum"},
        {"renamed member",
         [] {
             Edit e(RichTree());
             // Index 0 here is member 1 in the message, which counts from one.
             e.ci->memberNames[0] = "curHP";
             return e.Done();
         },
         "member 1 is \"curHP\", expected \"curHealth\""},
        {"swapped members",
         [] {
             Edit e(RichTree());
             // Only the names trade places; types and values stay where they are. The refusal
             // therefore comes from the order of the names.
             std::swap(e.ci->memberNames[0], e.ci->memberNames[1]);
             return e.Done();
         },
         "member 1 is \"maxHealth\", expected \"curHealth\""},
        {"missing member",
         [] {
             Edit e(RichTree());
             // Name, type and value are removed together, so the tree stays consistent in itself
             // and only the count is wrong: 43 instead of 44.
             e.ci->memberNames.pop_back();
             e.ci->memberTypes.pop_back();
             e.obj->values.pop_back();
             return e.Done();
         },
         "has 43 members, expected 44 (missing \"productName\")"},
        {"extra member",
         [] {
             Edit e(RichTree());
             e.ci->memberNames.push_back("cheat");
             e.ci->memberTypes.push_back(TypeInfo::Primitive(PrimitiveType::Int32));
             e.obj->values.emplace_back(Primitive::Int32(1));
             return e.Done();
         },
         "has 45 members, expected 44 (unexpected \"cheat\")"},
        {"member declared with another type",
         [] {
             Edit e(RichTree());
             // Declaration and value change together and agree with each other, so it is the
             // declared type that gets refused, as "declared as" in the message shows.
             e.ci->memberTypes[0] = TypeInfo::Primitive(PrimitiveType::Single);
             e.obj->values[0] = Primitive::Single(30);
             return e.Done();
         },
         "PlayerManager+SaveData.curHealth: declared as Single, expected Int32"},
        {"untyped member with another type",
         [] {
             Edit e(RichTree());
             // Without declared types there is nothing to compare up front, so the check has to
             // look at the value itself. The message then says "found Int32" instead of "declared
             // as Int32".
             e.ci->hasMemberTypes = false;
             e.ci->memberTypes.clear();
             e.obj->values[9] = Primitive::Int32(5);
             return e.Done();
         },
         "PlayerManager+SaveData.totalExp: expected Int64, found Int32"},
        {"array declared as another class",
         [] {
             Edit e(RichTree());
             // The array stays as it was and only its declaration names another class, which is
             // enough for a refusal.
             e.ci->memberTypes[21] = TypeInfo::Class("Foo[]", "L");
             return e.Done();
         },
         "PlayerManager+SaveData.houses: declared as Class Foo[], expected Class PlayerManager+HouseData[]"},
        {"homes of another class",
         [] { return WithHouses(RichTree(), [](Array& a) { a.elementType.className = "PlayerManager+HouseDatum"; }); },
         "PlayerManager+SaveData.houses: expected an array of PlayerManager+HouseData, found an array of Class "
         "PlayerManager+HouseDatum"},
        {"null home", [] { return WithHouses(RichTree(), [](Array& a) { a.elements[1] = Value(); }); },
         "PlayerManager+SaveData.houses[1]: expected an object of class PlayerManager+HouseData, found null"},
        {"home member of another type",
         [] {
             // The home is copied through its own Edit before it is changed and stored back. Index
             // 2 must appear in the reported path, followed by the home's member name.
             return WithHouses(RichTree(), [](Array& a) {
                 Edit h(a.elements[2]);
                 h.ci->memberTypes[1] = TypeInfo::Primitive(PrimitiveType::Single);
                 h.obj->values[1] = Primitive::Single(1);
                 a.elements[2] = h.Done();
             });
         },
         "PlayerManager+SaveData.houses[2].curFood: declared as Single, expected Int32"},
        {"homes as a two-dimensional array",
         [] {
             return WithHouses(RichTree(), [](Array& a) {
                 // The elements stay in the same flat list; only the shape and the lengths, 1 by
                 // 3, say that the array has two dimensions.
                 a.shape = BinaryArrayType::Rectangular;
                 a.lengths = {1, 3};
             });
         },
         "PlayerManager+SaveData.houses: expected a one-dimensional array"},
        {"flags of another type",
         [] {
             Edit e(RichTree());
             // The root still declares this member as before, so it is the array's own element
             // type that must be noticed.
             e.obj->values[24] = Value(std::shared_ptr<const Array>(
                 Array::Single(TypeInfo::Primitive(PrimitiveType::Int32), {Value(Primitive::Int32(1))})));
             return e.Done();
         },
         "PlayerManager+SaveData.goldCornsState: expected an array of Boolean, found an array of Int32"},
        {"null skin name",
         [] {
             Edit e(RichTree());
             auto names = std::make_shared<Array>(e.obj->values[43].array());
             // A null is put among real names: the array itself may be absent in a record, but an
             // entry inside it may not.
             names->elements[2] = Value();
             e.obj->values[43] = Value(std::shared_ptr<const Array>(names));
             return e.Done();
         },
         "PlayerManager+SaveData.productName[2]: expected a string, found null"},
        {"system class",
         [] {
             Edit e(RichTree());
             // The name and the members stay correct; the flag alone must be enough for a refusal.
             e.ci->isSystemClass = true;
             return e.Done();
         },
         "is declared as a system class"},
        {"not an object", [] { return Value::String("x"); },
         "expected an object of class PlayerManager+SaveData, found string"},
        {"the managers' record", [] { return ManagersTree(); },
         "expected class PlayerManager+SaveData, found class SaveManager+SaveDataClass"},
    };
}

class PlayerStrict : public ::testing::TestWithParam<StrictCase> {};

// An accepted tree ends the test through FAIL. An exception of a type other than SaveRecordError
// is not caught here, so it fails the test as well: the refusal has to come from the record
// mapping.
TEST_P(PlayerStrict, RefusesWithThePath) {
    try {
        SaveRecordCodec::PlayerFromTree(GetParam().tree());
        FAIL() << "accepted";
    } catch (const SaveRecordError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerStrict, ::testing::ValuesIn(PlayerCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "null
        // home" becomes "null_home". The cast is needed because isalnum is undefined for a
        // negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

// Edits the season record, which is value 2 of the managers' root. The inner Edit is finished
// before its result goes into the outer one, so both levels are copies and the tree that was read
// stays as it was.
Value WithSeason(std::function<void(Edit&)> change) {
    const Value root = ManagersTree();
    Edit e(root);
    Edit season(root.object().values[2]);
    change(season);
    e.obj->values[2] = season.Done();
    return e.Done();
}

TEST(ManagersStrict, RefusesWrongRecords) {
    // Uses ADD_FAILURE and EXPECT_NE, which do not end the test, so one wrong record does not hide
    // the results of the others.
    auto expectError = [](const Value& v, const std::string& expected) {
        try {
            SaveRecordCodec::ManagersFromTree(v);
            ADD_FAILURE() << "accepted";
        } catch (const SaveRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    };
    expectError(WithSeason([](Edit& s) {
                    // A season is stored as an object with the number in value__, so changing it
                    // takes a third level of Edit.
                    Edit en(s.obj->values[0]);
                    en.obj->values[0] = Primitive::Int32(2);
                    s.obj->values[0] = en.Done();
                }),
                "SaveManager+SaveDataClass.seasonManagerData.curSeason.value__: 2 is not a Season");
    expectError(WithSeason([](Edit& s) {
                    Edit en(s.obj->values[1]);
                    // The number stays valid and only the name of the enum's single member
                    // differs, which must still be refused.
                    en.ci->memberNames[0] = "value";
                    s.obj->values[1] = en.Done();
                }),
                "seasonManagerData.nextSeason: member 1 is \"value\", expected \"value__\"");
    expectError(WithSeason([](Edit& s) { s.obj->values[0] = Value(); }),
                "seasonManagerData.curSeason: expected an object of class SeasonManager+Season, found null");
    {
        const Value root = ManagersTree();
        Edit e(root);
        // Only the value is replaced, while the root goes on declaring the member as the items'
        // class. The mismatch shows up in the class of the object found there.
        e.obj->values[0] = root.object().values[1];  // the child record where the items go
        expectError(
            e.Done(),
            "itemManagerData: expected class ItemManager+SaveDataClass, found class ChildManager+SaveDataClass");
    }
    // The mirror of the player table's last row: each of the two record kinds is refused where the
    // other is expected.
    expectError(RichTree(), "expected class SaveManager+SaveDataClass, found class PlayerManager+SaveData");
}

TEST(SaveRecordCodec, HouseIdIsAlwaysWrittenAsZero) {
    PlayerManagerSaveData r;
    // Both ids, 7 and -1, must come back as 0, while the other numbers differ from each other, so
    // a value written under the wrong member would show.
    r.houses = std::vector<PlayerManagerHouseData>{{7, 1, 2, 3, 4, true, 5, true}, {-1, 0, 0, 0, 0, false, 0, false}};
    const auto decoded = SaveRecordCodec::DecodePlayer(SaveRecordCodec::Encode(r));
    ASSERT_EQ(decoded.houses->size(), 2u);
    EXPECT_EQ((*decoded.houses)[0].houseId, 0);
    EXPECT_EQ((*decoded.houses)[1].houseId, 0);
    EXPECT_EQ((*decoded.houses)[0].curFood, 1);  // the rest as given
    EXPECT_EQ((*decoded.houses)[0].nestDurability, 5);
}

TEST(SaveRecordCodec, EveryMemberSurvivesARoundTrip) {
    PlayerManagerSaveData r = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    // Values at the edge of their types, an empty name and names outside ASCII: the codec has to
    // store them as they are, without clamping a negative health or replacing characters.
    r.curHealth = -5;
    r.totalExp = INT64_MIN;
    r.savePosX = -0.0f;
    r.curSound = 1e-30f;
    r.productName = std::vector<std::string>{"", "скин", "日本"};
    r.productState = std::vector<bool>{true, false, true};
    EXPECT_EQ(SaveRecordCodec::DecodePlayer(SaveRecordCodec::Encode(r)), r);

    SaveManagerSaveDataClass m;
    // The first array is absent and the second has one element, so null and present arrays are
    // tested side by side.
    m.itemManagerData = ItemManagerSaveDataClass{std::nullopt, std::vector<bool>{true}, 9};
    m.seasonManagerData = SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::WINTER, 3.5f};
    EXPECT_EQ(SaveRecordCodec::DecodeManagers(SaveRecordCodec::Encode(m)), m);
    // A record with nothing set must survive as well.
    EXPECT_EQ(SaveRecordCodec::DecodeManagers(SaveRecordCodec::Encode(SaveManagerSaveDataClass{})),
              SaveManagerSaveDataClass{});
}

TEST(SaveRecordCodec, AnyLibraryNameIsAccepted) {
    const auto r = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    const auto bytes =
        SaveRecordCodec::Encode(r, "HollowtailTools, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(SaveRecordCodec::DecodePlayer(bytes), r);
    // Shows that the other name really went into the stream; if Encode ignored its argument, the
    // equality above would hold and prove nothing. The first 15 characters are exactly
    // "HollowtailTools".
    EXPECT_EQ(NrbfReader::Read(bytes).object().classInfo->libraryName.substr(0, 15), "HollowtailTools");
}

TEST(SaveRecordCodec, InvalidUtf8SkinNameIsAnEncodeError) {
    PlayerManagerSaveData r;
    // The byte 0xFF occurs nowhere in valid UTF-8, so the name cannot be written as a string of
    // the format.
    r.productName = std::vector<std::string>{"\xFF"};
    EXPECT_THROW(SaveRecordCodec::Encode(r), NrbfError);
}

// --- Pure conversions -------------------------------------------------------------------------

TEST(PlayerSaveConversions, HealthPercentageTruncatesBothWays) {
    EXPECT_EQ(PlayerSaveConversions::HealthToPercent(37, 120), 30);  // 30.8 truncated
    // 30 * 120 / 100 = 36. Together with the line above, 37 health points out of 120 become 30
    // percent and come back as 36, so a trip both ways can lose a point.
    EXPECT_EQ(PlayerSaveConversions::HealthFromPercent(30, 120), 36);
    EXPECT_EQ(PlayerSaveConversions::HealthToPercent(120, 120), 100);
    EXPECT_EQ(PlayerSaveConversions::HealthFromPercent(100, 140), 140);
    EXPECT_EQ(PlayerSaveConversions::HealthToPercent(0, 100), 0);
    // 1 * 100 / 3 is 33.3, cut to 33.
    EXPECT_EQ(PlayerSaveConversions::HealthToPercent(1, 3), 33);
    EXPECT_EQ(PlayerSaveConversions::HealthToPercent(50, 0), 0);  // no division by zero
    EXPECT_EQ(PlayerSaveConversions::HealthFromPercent(30, 0), 0);
}

// --- UTF-8 and the digest comparison --------------------------------------------------

TEST(Utf8, ReplacesEachMaximalIllFormedSubpart) {
    // Copies the listed bytes into a vector, so a case can be written as a plain list.
    auto decode = [](std::initializer_list<std::uint8_t> b) {
        std::vector<std::uint8_t> v(b);
        return engine::Utf8::DecodeReplacing(v);
    };
    EXPECT_EQ(decode({'a', 0xFF, 'b'}), U"a\uFFFDb");
    // E2 82 is the beginning of a valid three-byte sequence, the one in the next line, so the two
    // bytes together give one replacement character.
    EXPECT_EQ(decode({0xE2, 0x82}), U"\uFFFD");  // truncated sequence: one
    EXPECT_EQ(decode({0xE2, 0x82, 0xAC}), U"\u20AC");
    // After F0 the next byte must be at least 90, so F0 80 begins no valid sequence. F0 is
    // replaced alone, and each 80 that follows is a stray continuation byte.
    EXPECT_EQ(decode({0xF0, 0x80, 0x80}), U"\uFFFD\uFFFD\uFFFD");  // not a prefix: one per byte
    // C0 can never start a sequence, so it is replaced alone, and AF is then a stray continuation
    // byte.
    EXPECT_EQ(decode({0xC0, 0xAF}), U"\uFFFD\uFFFD");
    // After ED only 80 to 9F may follow, since A0 and above would encode a surrogate; this makes
    // three separate faults.
    EXPECT_EQ(decode({0xED, 0xA0, 0x80}), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    // F4 90 would lie above U+10FFFF, the last code point, so no two of these bytes belong
    // together.
    EXPECT_EQ(decode({0xF4, 0x90, 0x80, 0x80}), U"\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_TRUE(engine::Utf8::IsValid("скин"));
    EXPECT_FALSE(engine::Utf8::IsValid("\xC3"));
}

TEST(Utf8, IsValidFindsAFaultAtEveryPlaceOfEveryLength) {
    // Plain text is checked a word at a time: a fault must be found in every byte of a word,
    // in the overlapping last word and in short texts.
    for (std::size_t length = 0; length <= 20; ++length) {
        // Lengths from 0 to 20 cover the empty text, texts shorter than a word of eight bytes, and
        // two whole words with a tail of up to four.
        const std::string plain(length, 'a');
        EXPECT_TRUE(engine::Utf8::IsValid(plain)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string bad = plain;
            bad[at] = '\xFF';
            EXPECT_FALSE(engine::Utf8::IsValid(bad)) << length << " at " << at;
            // The two-byte character needs a place after its first byte, so it cannot start at the
            // last position.
            if (at + 2 <= length) {
                std::string wide = plain;
                wide.replace(at, 2, "\xC3\xA9");  // é
                EXPECT_TRUE(engine::Utf8::IsValid(wide)) << length << " at " << at;
                wide[at + 1] = 'a';  // a lead byte without its continuation
                EXPECT_FALSE(engine::Utf8::IsValid(wide)) << length << " at " << at;
            }
        }
    }
}

TEST(SaveChecksum, ComparesAsUtf8Text) {
    const auto data = savetest::Fixture("player-rich.dat");
    const auto digest = SaveChecksum::Of(data);
    const auto check = savetest::Fixture("player-rich.check");
    EXPECT_TRUE(SaveChecksum::MatchesAsText(digest, check));
    auto changed = data;
    // Flipping one bit must be enough to make the digest differ. The fixture has to be longer than
    // 0x300 (768) bytes for this index.
    changed[0x300] ^= 1;
    EXPECT_FALSE(SaveChecksum::MatchesAsText(SaveChecksum::Of(changed), check));
    // An empty check text must not pass for a match.
    EXPECT_FALSE(SaveChecksum::MatchesAsText(digest, {}));
    // The text comparison's weakness, kept as it is: two invalid bytes in the same place compare equal.
    std::vector<std::uint8_t> a(digest.begin(), digest.end()), b = a;
    a[0] = 0xFF;
    b[0] = 0xFE;
    EXPECT_TRUE(SaveChecksum::MatchesAsText(a, b));
}

}  // namespace

// --- The direct player path against the generic one -------------------------------------------

namespace {

// Builds a record from the generator, leaving some members at their defaults. Every draw moves the
// generator on, so adding or reordering one changes all later records of a seeded run. Home ids
// stay 0 because Encode writes 0 for them anyway.
PlayerManagerSaveData RandomRecord(std::mt19937& rng) {
    // rng() % 100 gives 0 to 99, so chance(80) holds for the 80 values from 0 to 79.
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    // A quarter each: a small number from -100 to 99, the minimum, the maximum, and any bit
    // pattern. Purely random numbers would almost never hit the two limits.
    auto i32 = [&]() {
        switch (rng() % 4) {
            case 0: return static_cast<std::int32_t>(rng() % 200) - 100;
            case 1: return std::numeric_limits<std::int32_t>::min();
            case 2: return std::numeric_limits<std::int32_t>::max();
            default: return static_cast<std::int32_t>(rng());
        }
    };
    // The special values are forced in three of five cases. The rest are arbitrary bit patterns,
    // which can be NaN too, so tests using these records compare encoded bytes: a NaN is not equal
    // to itself.
    auto f32 = [&]() {
        switch (rng() % 5) {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return -0.0f;
            case 2: return std::numeric_limits<float>::infinity();
            default: return std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        }
    };
    auto flags = [&](std::size_t max) {
        // The length runs from 0 to max inclusive, so an empty array can occur, which is not the
        // same as a missing one.
        std::vector<bool> v(rng() % (max + 1));
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = rng() % 2;
        return v;
    };
    PlayerManagerSaveData r;
    r.curHealth = i32();
    r.maxHealth = i32();
    r.isDead = chance(50);
    r.totalExp = static_cast<std::int64_t>(rng()) << 32 | rng();
    r.level = i32();
    r.lastHouseId = i32();
    r.savePosX = f32();
    r.savePosY = f32();
    r.savePosZ = f32();
    r.haveKid = chance(50);
    if (chance(80)) {
        // Created before the loop, so that a draw of no homes gives an empty array and not a
        // missing one. The loop adds 0 to 5 homes.
        r.houses.emplace();
        for (std::size_t k = rng() % 6; k > 0; --k) {
            r.houses->push_back({0, i32(), i32(), i32(), i32(), chance(50), i32(), chance(50)});
        }
    }
    if (chance(80)) r.goldCornsState = flags(40);
    r.curQuestId = i32();
    // A 32-bit draw shifted by 20 stays below 2^52, so this time is large but never negative.
    r.startPauseSystemTime = static_cast<std::int64_t>(rng()) << 20;
    r.rewardedEnable = chance(50);
    r.curSound = f32();
    if (chance(80)) r.productState = flags(12);
    if (chance(80)) {
        static const char* const kNames[] = {
            "", "skin_ace", "скин", "日本語のスキン", "a\tb", "skin_terminator_extra_long_name"};
        r.productName.emplace();
        for (std::size_t k = rng() % 10; k > 0; --k) r.productName->push_back(kNames[rng() % 6]);
    }
    return r;
}

}  // namespace

// The generic writer is the reference: the direct encoder must give the same bytes for 400 records
// with four library names each, 1600 streams in all. The seed is fixed, so a reported record
// number can be reproduced.
TEST(SaveRecordCodecDirect, EncodeWritesWhatTheGenericWriterWrites) {
    std::mt19937 rng(1234);
    // Names of different lengths, one empty and one outside ASCII, also shift everything that
    // follows them in the stream.
    const char* const libraries[] = {"Hollowtail, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                     "HollowtailTools", "", "библиотека"};
    for (int n = 0; n < 400; ++n) {
        const auto r = RandomRecord(rng);
        for (const char* lib : libraries) {
            const auto direct = SaveRecordCodec::Encode(r, lib);
            ASSERT_EQ(direct, NrbfWriter::Write(SaveRecordCodec::ToTree(r, lib))) << "record " << n << " " << lib;
            // Both decoders agree, and the fast one takes it.
            const auto fast = SaveRecordCodec::DecodeCanonicalPlayer(direct);
            // Has to be an ASSERT, since the next line dereferences the result.
            ASSERT_TRUE(fast.has_value()) << "record " << n;
            // Encoding again compares the records as bytes, because they may hold NaN and would
            // then differ from themselves under ==.
            EXPECT_EQ(SaveRecordCodec::Encode(*fast, lib), direct);
            const auto generic = SaveRecordCodec::PlayerFromTree(NrbfReader::Read(direct));
            EXPECT_EQ(SaveRecordCodec::Encode(generic, lib), direct);
        }
    }
}

// If the fast path refused a fixture, DecodePlayer would still read it the generic way and give
// the right record. Only a direct call shows which path was taken.
TEST(SaveRecordCodecDirect, FixturesTakeTheFastPath) {
    for (const char* name :
         {"player-fresh.dat", "player-rich.dat", "player-rich-otherlib.dat", "player-empty-arrays.dat"}) {
        EXPECT_TRUE(SaveRecordCodec::DecodeCanonicalPlayer(savetest::Fixture(name)).has_value()) << name;
    }
}

TEST(SaveRecordCodecDirect, OtherLayoutsGoTheGenericWay) {
    // A home with houseId 5 (another writer's choice): not canonical, still read, as found.
    const Value rich = RichTree();
    const Value changed = WithHouses(rich, [](Array& a) {
        Edit h(a.elements[1]);
        // The direct encoder writes 0 for a home's id, so it could never produce this stream, and
        // the fast path must leave it alone.
        h.obj->values[0] = Primitive::Int32(5);
        a.elements[1] = h.Done();
    });
    const auto bytes = NrbfWriter::Write(changed);
    EXPECT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(bytes).has_value());
    // The generic path keeps the 5 it finds; the id becomes 0 only when a record is written again.
    EXPECT_EQ((*SaveRecordCodec::DecodePlayer(bytes).houses)[1].houseId, 5);

    // The same record without member types (ClassWithMembers).
    Edit untyped(rich);
    // The flag and the list of types change together, so that the class description stays
    // consistent.
    untyped.ci->hasMemberTypes = false;
    untyped.ci->memberTypes.clear();
    const auto untypedBytes = NrbfWriter::Write(untyped.Done());
    EXPECT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(untypedBytes).has_value());
    EXPECT_EQ(SaveRecordCodec::DecodePlayer(untypedBytes), SaveRecordCodec::PlayerFromTree(rich));

    // Damage never gets through the fast path: every one-byte change is either refused by
    // it or is the canonical encoding of another record.
    const auto original = savetest::Fixture("player-rich.dat");
    for (std::size_t i = 0; i < original.size(); ++i) {
        auto damaged = original;
        // Flips one bit in each byte in turn, through the whole file.
        damaged[i] ^= 0x40;
        if (auto fast = SaveRecordCodec::DecodeCanonicalPlayer(damaged)) {
            // Then it is a valid stream the generic reader reads to the same record.
            const Value tree = NrbfReader::Read(damaged);
            // The changed byte may lie in the library name itself, so the name is taken from the
            // damaged stream for encoding again. The reference points into tree, which has to stay
            // alive while it is used.
            const std::string& library = tree.object().classInfo->libraryName;
            EXPECT_EQ(SaveRecordCodec::Encode(*fast, library), damaged) << "byte " << i;
            EXPECT_EQ(SaveRecordCodec::Encode(SaveRecordCodec::PlayerFromTree(tree), library), damaged) << "byte " << i;
        }
    }
}

// --- The layout tables -------------------------------------------------------------------------

namespace {

// A value of type T unlike `old`.
template <class T>
T Another(const T& old) {
    if constexpr (std::is_same_v<T, bool>) {
        return !old;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        // Two constants are needed so that the result differs even from an old value of 0x5EED,
        // which gives 0x5EEE.
        return old == 0x5EED ? 0x5EEE : 0x5EED;
    } else if constexpr (std::is_same_v<T, float>) {
        return old == 7.75f ? 8.25f : 7.75f;
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
        // Switches between missing and present: a filled array becomes null, and a null one gets
        // two flags.
        return old ? std::nullopt : std::optional<std::vector<bool>>(std::vector<bool>{true, false});
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
        return old ? std::nullopt : std::optional<std::vector<std::string>>(std::vector<std::string>{"a"});
    } else {
        // The remaining type is the optional list of homes. The new home's id must be 0: any other
        // id would be written as 0, and the record would not come back equal.
        return old ? std::nullopt : T(typename T::value_type{PlayerManagerHouseData{0, 9, 9, 9, 9, true, 9, true}});
    }
}

// What the flattened tree holds under top-level member `name` (".name", ".name.length",
// ".name[0].curFood", ...).
std::string TreeText(const std::vector<std::pair<std::string, std::string>>& flat, std::string_view name) {
    // The leading dot ties the match to a top-level member; a nested path such as
    // ".houses[0].curFood" does not begin with ".curFood".
    const std::string prefix = "." + std::string(name);
    std::string text;
    for (const auto& [path, value] : flat) {
        // rfind with position 0 tests only the start of the path. The name must then end there or
        // be followed by '.' or '[', or a member whose name begins with another's name would be
        // counted under both.
        if (path.rfind(prefix, 0) == 0 &&
            (path.size() == prefix.size() || path[prefix.size()] == '.' || path[prefix.size()] == '[')) {
            text += path + "=" + value + ";";
        }
    }
    return text;
}

}  // namespace

TEST(SaveRecordLayout, EachFieldNamesItsOwnMember) {
    // Changing one member through the table changes the stream under that field's name only,
    // and the change comes back: two fields on one member fail here (a name paired with another
    // member's pointer fails the fixture built in code, FixtureTests).
    const PlayerManagerSaveData rich = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    // The reference text comes from a tree built in memory, while the changed records below are
    // read back from bytes, so both routes have to flatten alike.
    const auto richFlat = savetest::Flatten(SaveRecordCodec::ToTree(rich));
    std::size_t fields = 0;
    ForEachSaveField<PlayerManagerSaveData>([&](const auto& f) {
        ++fields;
        PlayerManagerSaveData changed = rich;
        // Exactly one member differs from the rich record, reached through the table's own member
        // pointer.
        changed.*f.member = Another(rich.*f.member);
        const auto bytes = SaveRecordCodec::Encode(changed);
        EXPECT_EQ(SaveRecordCodec::DecodePlayer(bytes), changed) << f.name;
        const auto flat = savetest::Flatten(NrbfReader::Read(bytes));
        // Goes through the whole table again for each changed field: the text must differ for that
        // field and stay the same for the other 43.
        ForEachSaveField<PlayerManagerSaveData>([&](const auto& g) {
            const bool same = TreeText(flat, g.name) == TreeText(richFlat, g.name);
            EXPECT_EQ(same, g.name != f.name) << "changing " << f.name << ", member " << g.name;
        });
    });
    // The same 44 members that the strict reader asks for. Without this count, a field dropped
    // from the table would simply go untested.
    EXPECT_EQ(fields, 44u);
}

TEST(SaveRecordLayout, HomesAreMatchedByPositionSoTheirIdIsWrittenAsZero) {
    std::size_t zeroed = 0;
    // Counts the fields under this rule and checks the name of each, so the rule can neither
    // vanish from houseId nor spread to another member unnoticed.
    ForEachSaveField<PlayerManagerHouseData>([&](const auto& f) {
        if (f.rule == SaveFieldRule::WrittenAsZero) {
            ++zeroed;
            EXPECT_EQ(f.name, "houseId");
        }
    });
    EXPECT_EQ(zeroed, 1u);
}

// --- The direct reader's layout check ----------------------------------------------------------

namespace {

// The rich fixture with bytes [at, at + n) replaced by `with`.
std::vector<std::uint8_t> Spliced(std::size_t at, std::size_t n, std::vector<std::uint8_t> with) {
    auto bytes = savetest::Fixture("player-rich.dat");
    // The old bytes go first, then the new ones are put in at the same offset. The two lengths may
    // differ, and at + n must not pass the end of the fixture.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
    return bytes;
}

// Gives the first match, or bytes.size() if there is none, which is why callers check the result
// against the size before using it. The text should be ASCII: where char is signed, a byte of 0x80
// or more would not compare equal to its unsigned form.
std::size_t Find(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    const auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<std::size_t>(it - bytes.begin());
}

}  // namespace

TEST(SaveRecordCodecDirect, ValidStreamsThatAreNotTheWritersOutputGoTheGenericWay) {
    const auto rich = savetest::Fixture("player-rich.dat");
    const PlayerManagerSaveData record = SaveRecordCodec::DecodePlayer(rich);
    // The skin name "skin_ace" with a two-byte length prefix (0x88 0x00) instead of one.
    const std::size_t name = Find(rich, "skin_ace");
    ASSERT_LT(name, rich.size());
    // The byte before the text is its length, 8. In 0x88 0x00 the low seven bits of the first byte
    // are again 8, its top bit says that another byte follows, and that byte adds nothing: the
    // same length, but not the shortest form.
    const auto longPrefix = Spliced(name - 1, 1, {0x88, 0x00});
    // The first array's reference and record under id 30 instead of 3.
    auto otherIds = rich;
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
    const std::size_t ref = Find(rich, std::string_view("\x09\x03\x00\x00\x00", 5));
    ASSERT_LT(ref, rich.size());
    // The id is stored low byte first, so changing this one byte turns 3 into 30. The array's own
    // id is changed to match further down; otherwise the reference would lead to no object.
    otherIds[ref + 1] = 30;
    const std::size_t array = Find(rich, std::string_view("\x07\x03\x00\x00\x00", 5));
    ASSERT_LT(array, rich.size());
    otherIds[array + 1] = 30;
    for (const auto& bytes : {longPrefix, otherIds}) {
        EXPECT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(bytes).has_value());
        // A refusal by the fast path is no error: DecodePlayer must still give the same record for
        // both streams.
        EXPECT_EQ(SaveRecordCodec::DecodePlayer(bytes), record);  // the generic reader's record
    }
}

TEST(SaveRecordCodecDirect, AnyChangedBitIsRefusedOrIsTheWritersOutputForAnotherRecord) {
    const auto original = savetest::Fixture("player-rich.dat");
    std::size_t refused = 0;
    // Five masks: single bits in different places and all eight bits at once, each applied to
    // every byte of the file.
    for (const std::uint8_t mask : {0x01, 0x02, 0x10, 0x80, 0xFF}) {
        for (std::size_t i = 0; i < original.size(); ++i) {
            auto damaged = original;
            damaged[i] ^= mask;
            const auto fast = SaveRecordCodec::DecodeCanonicalPlayer(damaged);
            if (!fast) {
                ++refused;
                continue;
            }
            // Copied, not referenced, because the tree it comes from is a temporary that is gone
            // after this statement.
            const std::string library = NrbfReader::Read(damaged).object().classInfo->libraryName;
            // The mask is converted to int so that the message shows a number and not a character.
            ASSERT_EQ(SaveRecordCodec::Encode(*fast, library), damaged) << "byte " << i << " ^ " << int(mask);
        }
    }
    // Five passes over the file make five attempts per byte. More refusals than one pass has bytes
    // shows that the loop did not mostly skip the check by being accepted.
    EXPECT_GT(refused, original.size());  // the metadata alone is most of the file
}

TEST(SaveRecordCodec, AFailedEncodeLeavesTheBufferAsItWas) {
    std::vector<std::uint8_t> buffer{1, 2, 3};
    const PlayerManagerSaveData rich = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    // The first failure is in the library name: 0xC3 announces a second byte that never comes.
    EXPECT_THROW(SaveRecordCodec::Encode(rich, buffer, "\xC3"), NrbfError);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3}));
    // The second failure is in a skin name. Names belong to the last member of the record, so by
    // then the encoder may have produced much of its output, and none of it may stay in the
    // buffer.
    PlayerManagerSaveData badName = rich;
    (*badName.productName)[8] = "\xED\xA0\x80";  // a surrogate
    EXPECT_THROW(SaveRecordCodec::Encode(badName, buffer), NrbfError);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 3}));
    SaveRecordCodec::Encode(rich, buffer);  // appends
    // The first three bytes are the old content; everything after them must be exactly the stored
    // file.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 3, buffer.end()), savetest::Fixture("player-rich.dat"));
}

// Names are checked as UTF-8 wherever the bad byte sits: in the first eight bytes, in a later
// group of eight or in the tail; well-formed names of any length go through both ways.
TEST(SaveRecordCodec, EveryStringIsCheckedAsUtf8WhereverItsBadByteIs) {
    const PlayerManagerSaveData rich = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    struct Case {
        // The raw bytes of the name, which need not be valid text.
        std::string name;
        bool valid;
    };
    // The first literal is split in two because a hex escape takes in every hex digit after it:
    // the letters b to f would otherwise become part of \xFF.
    const Case cases[] = {
        {"\xFF"
         "bcdefghijkl",
         false},                                 // first byte
        {"abcdefg\xC3", false},                  // a lead byte cut off at the end of a group
        {"abcdefghijklmno\xED\xA0\x80", false},  // a surrogate after two groups
        {"abcdefghijklmnopq\x80", false},        // a stray continuation byte in the tail
        {"abcdefgh\xC3\xA9"
         "ijklmnop",
         true},                                      // é in the second group
        {"\xD1\x81\xD0\xBA\xD0\xB8\xD0\xBD", true},  // exactly eight bytes, none ASCII
        {"skin_terminator_extra", true},
    };
    for (const Case& c : cases) {
        PlayerManagerSaveData r = rich;
        (*r.productName)[3] = c.name;
        if (!c.valid) {
            // Encode refuses these names, so a stream that contains one has to be made by hand
            // below.
            EXPECT_THROW(SaveRecordCodec::Encode(r), NrbfError) << c.name;
            // The same bytes written by the generic writer's tree are refused by the reader too.
            PlayerManagerSaveData good = rich;
            (*good.productName)[3] = std::string(c.name.size(), 'x');
            // The placeholder of x characters has the same length as the bad name, so the length
            // prefix and all later offsets are already right when the bytes are swapped.
            auto bytes = SaveRecordCodec::Encode(good);
            const auto at =
                std::search(bytes.begin(), bytes.end(), (*good.productName)[3].begin(), (*good.productName)[3].end());
            ASSERT_NE(at, bytes.end());
            // Overwrites the text in place; nothing but the name's bytes changes, so they alone
            // can be the reason for the refusal.
            std::copy(c.name.begin(), c.name.end(), at);
            EXPECT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(bytes).has_value()) << c.name;
            continue;
        }
        const auto bytes = SaveRecordCodec::Encode(r);
        // Valid names must also give the same bytes as the generic writer, not just be accepted.
        EXPECT_EQ(bytes, NrbfWriter::Write(SaveRecordCodec::ToTree(r))) << c.name;
        const auto back = SaveRecordCodec::DecodeCanonicalPlayer(bytes);
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ((*back->productName)[3], c.name);
    }
}

TEST(SaveRecordCodecDirect, FlagArraysOfEveryLengthAreWrittenAsTheGenericWriterWritesThem) {
    // Flags are written eight at a time: every length around the byte and word boundaries.
    std::mt19937 rng(99);
    // Goes past 128 flags, so groups of 8 and of 64 are met just below, at and just above their
    // size. At length 0 both arrays are present but empty.
    for (std::size_t n = 0; n <= 140; ++n) {
        PlayerManagerSaveData r;
        r.goldCornsState = std::vector<bool>(n);
        r.productState = std::vector<bool>(n, true);
        // About one flag in three is set, without a regular pattern, so flags that end up in the
        // wrong place within a group are noticed.
        for (std::size_t k = 0; k < n; ++k) (*r.goldCornsState)[k] = rng() % 3 == 0;
        // All flags but the last are set, which marks the end of the array: a last group written
        // too long, too short or shifted would show. The test for n > 0 keeps n - 1 from wrapping
        // around.
        if (n > 0) (*r.productState)[n - 1] = false;
        const auto bytes = SaveRecordCodec::Encode(r);
        ASSERT_EQ(bytes, NrbfWriter::Write(SaveRecordCodec::ToTree(r))) << "length " << n;
        ASSERT_EQ(SaveRecordCodec::DecodePlayer(bytes), r) << "length " << n;
    }
}

TEST(SaveRecordCodecDirect, DecodingIntoAUsedRecordGivesWhatANewRecordGets) {
    // The record read into keeps its arrays' storage: nothing of its old content may remain
    // (arrays that are null in the stream, shorter arrays, longer or shorter strings).
    std::mt19937 rng(4321);
    // Starts with filled arrays and is then reused for all 300 records, so each one is decoded
    // over what the one before it left.
    PlayerManagerSaveData used = SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat"));
    for (int n = 0; n < 300; ++n) {
        const auto r = RandomRecord(rng);
        const auto bytes = SaveRecordCodec::Encode(r);
        SaveRecordCodec::DecodePlayer(bytes, used);
        ASSERT_EQ(SaveRecordCodec::Encode(used), bytes) << "record " << n;  // bytes: the floats may be NaN
    }
    // The same through the generic reader (a stream without member types).
    Edit untyped(RichTree());
    untyped.ci->hasMemberTypes = false;
    untyped.ci->memberTypes.clear();
    const auto untypedBytes = NrbfWriter::Write(untyped.Done());
    // Makes sure this stream really goes the generic way; if the fast path took it, the checks
    // below would only repeat the loop above.
    ASSERT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(untypedBytes).has_value());
    for (const char* name : {"player-fresh.dat", "player-empty-arrays.dat", "player-rich.dat"}) {
        PlayerManagerSaveData into = SaveRecordCodec::DecodePlayer(savetest::Fixture(name));
        // Runs the generic reader over three different starting contents; each must end as the
        // same record.
        SaveRecordCodec::DecodePlayer(untypedBytes, into);
        EXPECT_EQ(into, SaveRecordCodec::PlayerFromTree(RichTree())) << name;
        // Now the other way round: a stream the fast path takes is read into a record that the
        // generic reader has filled.
        SaveRecordCodec::DecodePlayer(savetest::Fixture("player-fresh.dat"), into);
        EXPECT_EQ(into, SaveRecordCodec::DecodePlayer(savetest::Fixture("player-fresh.dat"))) << name;
    }
    // Refused input still throws.
    auto broken = savetest::Fixture("player-rich.dat");
    // Half the file cannot hold a whole record. Any exception type will do here, and what the
    // target holds afterwards is not checked.
    broken.resize(broken.size() / 2);
    EXPECT_ANY_THROW(SaveRecordCodec::DecodePlayer(broken, used));
}

TEST(SaveRecordCodecDirect, TextIsCheckedAtEveryPositionOfEveryShortLength) {
    // Text is checked a word at a time with overlapping ends: a bad byte anywhere is found
    // and a good multi-byte character anywhere is kept.
    PlayerManagerSaveData r;
    // Up to 24 bytes, three words of eight, so every position falls into a first, middle or
    // overlapping last word at some length.
    for (std::size_t n = 1; n <= 24; ++n) {
        for (std::size_t at = 0; at < n; ++at) {
            std::string bad(n, 'a');
            bad[at] = '\xFF';
            r.productName = std::vector<std::string>{bad};
            EXPECT_THROW(SaveRecordCodec::Encode(r), NrbfError) << n << " " << at;
            // The two-byte character does not fit at the last position, so only the bad-byte half
            // of the test applies there.
            if (at + 2 > n) continue;
            std::string good(n, 'a');
            good.replace(at, 2, "\xC3\xA9");  // é
            r.productName = std::vector<std::string>{good};
            const auto bytes = SaveRecordCodec::Encode(r);
            ASSERT_EQ(SaveRecordCodec::DecodePlayer(bytes), r) << n << " " << at;
            // The same bytes with the character's lead byte made a lone continuation byte.
            auto damaged = bytes;
            // Converted to unsigned bytes for the search: where char is signed, 0xC3 would be
            // negative and never equal the 0xC3 in the stream.
            const std::vector<std::uint8_t> goodBytes(good.begin(), good.end());
            const auto where = std::search(damaged.begin(), damaged.end(), goodBytes.begin(), goodBytes.end());
            ASSERT_NE(where, damaged.end());
            where[static_cast<std::ptrdiff_t>(at)] = 0x80;
            // The second byte, 0xA9, is left in place, so two continuation bytes now stand without
            // a lead byte, and the unchanged length gives no other hint of the damage.
            EXPECT_FALSE(SaveRecordCodec::DecodeCanonicalPlayer(damaged).has_value()) << n << " " << at;
        }
    }
}
