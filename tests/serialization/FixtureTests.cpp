// The reference files of tests/fixtures/saves (written by an independent implementation of
// MS-NRBF): every one reads to the values its .fields.txt lists, and the writer gives back
// every one byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Sha1.h"
#include "game/core/save/SaveRecordCodec.h"
#include "tests/fixtures/saves/PlayerRichRecord.h"

using engine::nrbf::NrbfReader;
using engine::nrbf::NrbfWriter;
using savetest::Fixture;

namespace {

// Stems of the file names; the tests add ".dat". A stem that starts with "player" is decoded as a
// player record and any other as a managers record, so a new entry must follow that naming.
const std::string kFixtures[] = {
    "player-fresh", "player-rich", "player-rich-otherlib", "player-empty-arrays", "managers-full", "managers-no-items",
};

class FixtureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, ReadsToTheListedFields) {
    const auto tree = NrbfReader::Read(Fixture(GetParam() + ".dat"));
    const auto expected = savetest::ReadFields(GetParam());
    const auto actual = savetest::Flatten(tree);
    // Fatal on a mismatch, because the loop indexes both lists by the length of the expected one.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << "line " << i + 1;
        EXPECT_EQ(actual[i].second, expected[i].second) << expected[i].first;
    }
}

TEST_P(FixtureTest, WriterReproducesTheTreeByteForByte) {
    const auto bytes = Fixture(GetParam() + ".dat");
    // Uses the tree alone, so a difference here lies in the reader or writer and not in the record
    // codec.
    EXPECT_EQ(NrbfWriter::Write(NrbfReader::Read(bytes)), bytes);
}

TEST_P(FixtureTest, RecordRoundTripReproducesTheFileByteForByte) {
    const auto bytes = Fixture(GetParam() + ".dat");
    // The decoded record does not carry the library name, so it is taken from the tree and passed
    // back. With the default name, player-rich-otherlib would come back as the bytes of
    // player-rich.
    const std::string library = NrbfReader::Read(bytes).object().classInfo->libraryName;
    // Searching at position 0 only makes this a starts-with test.
    if (GetParam().rfind("player", 0) == 0) {
        EXPECT_EQ(SaveRecordCodec::Encode(SaveRecordCodec::DecodePlayer(bytes), library), bytes);
    } else {
        EXPECT_EQ(SaveRecordCodec::Encode(SaveRecordCodec::DecodeManagers(bytes), library), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FixtureTest, ::testing::ValuesIn(kFixtures), [](const auto& info) {
    std::string name = info.param;
    // GoogleTest accepts only letters, digits and underscores here: player-fresh becomes
    // player_fresh.
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
});

TEST(Fixtures, DefaultRecordIsTheFreshRecord) {
    // A default-constructed record is the fresh record, and the fixture shows it.
    EXPECT_EQ(SaveRecordCodec::DecodePlayer(Fixture("player-fresh.dat")), PlayerManagerSaveData{});
    // Equal bytes also pin the default library name that Encode uses.
    EXPECT_EQ(SaveRecordCodec::Encode(PlayerManagerSaveData{}), Fixture("player-fresh.dat"));
    PlayerManagerSaveData fresh;
    EXPECT_EQ(fresh.maxGoldCorns, 30);
    EXPECT_EQ(fresh.curQuestId, -1);
    // A missing array is an empty optional, which differs from an array of length zero.
    EXPECT_FALSE(fresh.houses.has_value());
    EXPECT_FALSE(fresh.productName.has_value());
}

TEST(Fixtures, RichPlayerDecodesToItsValues) {
    const auto r = SaveRecordCodec::DecodePlayer(Fixture("player-rich.dat"));
    EXPECT_EQ(r.curHealth, 30);
    // Too large for 32 bits, so a narrowed field would fail here.
    EXPECT_EQ(r.totalExp, 5000000123);
    EXPECT_EQ(r.level, 5);
    // Singles are stored bit for bit, so exact comparison with float literals holds.
    EXPECT_EQ(r.savePosY, -3.25f);
    EXPECT_EQ(r.savePosZ, 0.001f);
    ASSERT_TRUE(r.houses.has_value());
    ASSERT_EQ(r.houses->size(), 3u);
    EXPECT_EQ((*r.houses)[2], (PlayerManagerHouseData{0, 37, 50, 0, 25, true, 1, true}));
    ASSERT_TRUE(r.goldCornsState.has_value());
    EXPECT_EQ(r.goldCornsState->size(), 30u);
    // Index 29 is the last of the 30 entries, so losing the flag at the end would show.
    EXPECT_TRUE((*r.goldCornsState)[29]);
    EXPECT_EQ(r.startPauseSystemTime, 63870000000000);
    EXPECT_EQ(r.curViewDistance, 0.31f);
    ASSERT_TRUE(r.productName.has_value());
    EXPECT_EQ((*r.productName)[6], "skin_terminator");
    EXPECT_EQ(r.productState->size(), r.productName->size());
    // The library name is not part of the record: the other library's file is the same record.
    EXPECT_EQ(SaveRecordCodec::DecodePlayer(Fixture("player-rich-otherlib.dat")), r);
}

TEST(Fixtures, EmptyArraysArePresentAndEmpty) {
    const auto r = SaveRecordCodec::DecodePlayer(Fixture("player-empty-arrays.dat"));
    EXPECT_EQ(r.lastHouseId, -1);
    // Presence is asserted first, since the lines below dereference the optionals.
    ASSERT_TRUE(r.houses && r.goldCornsState && r.productState && r.productName);
    EXPECT_TRUE(r.houses->empty());
    EXPECT_TRUE(r.productName->empty());
}

TEST(Fixtures, ManagersDecodeToTheirValues) {
    const auto full = SaveRecordCodec::DecodeManagers(Fixture("managers-full.dat"));
    ASSERT_TRUE(full.itemManagerData && full.childManagerData && full.seasonManagerData);
    EXPECT_EQ(full.itemManagerData->isItemExists, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(full.itemManagerData->isIceCornPicked->size(), 20u);
    EXPECT_EQ(full.itemManagerData->curDigged, 4);
    EXPECT_EQ(*full.childManagerData, (ChildManagerSaveDataClass{2, 0.5375f, 25.0f}));
    EXPECT_EQ(full.seasonManagerData->curSeason, SeasonManagerSeason::WINTER);
    EXPECT_EQ(full.seasonManagerData->nextSeason, SeasonManagerSeason::SUMMER);
    EXPECT_EQ(full.seasonManagerData->curSeason_Cooldown_Mins, 12.5f);

    const auto noItems = SaveRecordCodec::DecodeManagers(Fixture("managers-no-items.dat"));
    // One part can be missing while the others are still read.
    EXPECT_FALSE(noItems.itemManagerData.has_value());
    EXPECT_EQ(noItems.seasonManagerData->nextSeason, SeasonManagerSeason::WINTER);
}

TEST(Fixtures, CheckFileIsTheSha1OfTheDataFile) {
    const auto digest = engine::Sha1::Of(Fixture("player-rich.dat"));
    const auto check = Fixture("player-rich.check");
    // The check file holds the 20 raw digest bytes, not hex text; the digest is copied to a vector
    // so the types match.
    EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.end()), check);
}

TEST(Fixtures, ARecordBuiltInCodeEncodesLikeTheFixture) {
    const PlayerManagerSaveData r = fixtures::PlayerRichRecord();
    EXPECT_EQ(SaveRecordCodec::Encode(r), Fixture("player-rich.dat"));
    // The record is the same as above; only the library argument changes the bytes.
    EXPECT_EQ(SaveRecordCodec::Encode(r, "makefix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
              Fixture("player-rich-otherlib.dat"));
}

}  // namespace
