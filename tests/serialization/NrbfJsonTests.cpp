// The JSON form of value trees (hollowtail-save dump).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"

using namespace engine::nrbf;
using savetest::StreamBuilder;

namespace {

TEST(NrbfJson, DumpsEveryMemberByClassAndMemberName) {
    const auto json = NrbfJson::ToJson(NrbfReader::Read(savetest::Fixture("player-rich.dat")));
    EXPECT_EQ(json["$class"], "PlayerManager+SaveData");
    EXPECT_EQ(json["$library"], "Hollowtail, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The 44 record members plus $class and $library.
    EXPECT_EQ(json.size(), 44u + 2u);
    EXPECT_EQ(json.begin().key(), "$class");
    EXPECT_EQ(std::next(json.begin(), 2).key(), "curHealth");  // stream order
    EXPECT_EQ(json["totalExp"], 5000000123);
    EXPECT_EQ(json["houses"][2]["curFood"], 37);
    EXPECT_EQ(json["houses"][2]["$class"], "PlayerManager+HouseData");
    EXPECT_EQ(json["goldCornsState"].size(), 30u);
    EXPECT_EQ(json["productName"][6], "skin_terminator");
    // Floats in their shortest form.
    EXPECT_EQ(json["curViewDistance"].dump(), "0.31");
    // Widened to double first, 0.001f would print as 0.0010000000474974513.
    EXPECT_EQ(json["savePosZ"].dump(), "0.001");

    const auto managers = NrbfJson::ToJson(NrbfReader::Read(savetest::Fixture("managers-no-items.dat")));
    EXPECT_TRUE(managers["itemManagerData"].is_null());
    // An enum is dumped as an object whose value__ member holds its number.
    EXPECT_EQ(managers["seasonManagerData"]["nextSeason"]["value__"], 1);
}

TEST(NrbfJson, SharedNodesAppearOnceAndAreReferenced) {
    StreamBuilder b;
    // An object array of three: string 2, a reference back to it, and the Decimal -1.5. The second
    // use is what makes the string shared.
    b.Header().U8(16).I32(1).I32(3).U8(6).I32(2).Str("same").U8(9).I32(2).U8(8).U8(5).Str("-1.5").End();
    const auto json = NrbfJson::ToJson(NrbfReader::Read(b.bytes));
    ASSERT_TRUE(json.is_array());
    // A shared string is wrapped in an object so it can carry an $id; the second use then holds a
    // $ref to that id.
    EXPECT_EQ(json[0]["$string"], "same");
    EXPECT_EQ(json[1]["$ref"], json[0]["$id"]);
    EXPECT_EQ(json[2], "-1.5");  // a Decimal keeps its text
}

}  // namespace
