/*
 * Checks that EnumUtils lists an enum's values in ascending order and converts between values and
 * names. The game's three enums are pinned by number and by spelling, so adding, moving or
 * renaming an entry fails here. Shuffled, a small enum with its own traits, covers what those do
 * not: a gap, a negative value and entries listed out of order. The helpers turn values into plain
 * ints and strings, so that one kind of expected vector serves each enum.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/core/AchievementsEvent.h"
#include "game/core/MessengerMode.h"
#include "game/core/QuestEvent.h"
#include "game/core/Tolvar/EnumUtils.h"

using Tolvar::EnumUtils;

namespace {

// Listed out of order, with a gap and a negative value: GetValues sorts by value.
enum class Shuffled : int { C = 7, A = -2, B = 3 };

}  // namespace

// An explicit specialization has to stand in a namespace that encloses the template's own, so the
// unnamed namespace is closed before it and reopened after it. It must also come before the first
// use of EnumUtils with Shuffled.
template <>
struct Tolvar::EnumTraits<Shuffled> {
    static constexpr std::array entries{
        EnumEntry<Shuffled>{Shuffled::C, "C"},
        EnumEntry<Shuffled>{Shuffled::A, "A"},
        EnumEntry<Shuffled>{Shuffled::B, "B"},
    };
};

namespace {

template <typename T>
std::vector<int> Ints(const std::vector<T>& values) {
    std::vector<int> ints;
    for (T v : values) {
        ints.push_back(static_cast<int>(v));
    }
    return ints;
}

// Goes through GetValues, so the names come out in value order and a wrong order fails here as
// well as in Ints.
template <typename T>
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (T v : EnumUtils::GetValues<T>()) {
        names.push_back(EnumUtils::ToString(v));
    }
    return names;
}

// Gives 0 to count - 1: Range(12) is 0 to 11, which states that an enum starts at 0 and has no
// gaps.
std::vector<int> Range(int count) {
    std::vector<int> r;
    for (int i = 0; i < count; ++i) {
        r.push_back(i);
    }
    return r;
}

}  // namespace

TEST(EnumUtils, QuestEventValuesAndNames) {
    EXPECT_EQ(Ints(EnumUtils::ToList<QuestEvent>()), Range(12));
    EXPECT_EQ(Names<QuestEvent>(),
              (std::vector<std::string>{"FOOD_EATED", "AI_KILLED", "SLEEPED", "HOUSE_ENTER", "DROP_IN_HOUSE",
                                        "HAVE_WIFE", "HAVE_CHILD", "GOLD_CORN_FINDED", "TERRITORY_EXPLORED",
                                        "WATER_DRINKED", "CHILD_GROW_ACTION", "ICE_CORN_FINDED"}));
}

TEST(EnumUtils, AchievementsEventValuesAndNames) {
    EXPECT_EQ(Ints(EnumUtils::ToList<AchievementsEvent>()), Range(13));
    EXPECT_EQ(Names<AchievementsEvent>(),
              (std::vector<std::string>{"FLY_START", "FLY_END", "GOLD_CORN", "FAMILY_CREATED", "ENEMY_DEFEAT",
                                        "HOUSE_VISITED", "LEVEL_UP", "FOOD_EATED", "REGION_EXPLORED", "ICE_CORN",
                                        "DIGGED", "CHILD_GROW", "WINTER_PASSED"}));
}

TEST(EnumUtils, MessengerModeValuesAndNames) {
    EXPECT_EQ(Ints(EnumUtils::ToList<MessengerMode>()), Range(2));
    EXPECT_EQ(Names<MessengerMode>(), (std::vector<std::string>{"DONT_REQUIRE_LISTENER", "REQUIRE_LISTENER"}));
}

TEST(EnumUtils, ValuesComeInAscendingOrderWhateverTheListingOrder) {
    constexpr auto values = EnumUtils::GetValues<Shuffled>();
    static_assert(values.size() == 3);
    // Being constexpr, the sorting is already checked when the test is compiled.
    static_assert(values[0] == Shuffled::A && values[1] == Shuffled::B && values[2] == Shuffled::C);
    EXPECT_EQ(Ints(EnumUtils::ToList<Shuffled>()), (std::vector<int>{-2, 3, 7}));
    EXPECT_EQ(Names<Shuffled>(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(EnumUtils, GetValuesAndToListAgree) {
    const auto values = EnumUtils::GetValues<AchievementsEvent>();
    const auto list = EnumUtils::ToList<AchievementsEvent>();
    // The two return different container types, so the values are copied into a vector before
    // comparing.
    EXPECT_EQ(std::vector<AchievementsEvent>(values.begin(), values.end()), list);
}

TEST(EnumUtils, ToStringWritesAnUnnamedValueAsItsNumber) {
    // 42 lies beyond the last quest value, 11, so there is no name to find.
    EXPECT_EQ(EnumUtils::ToString(static_cast<QuestEvent>(42)), "42");
    // Both enums have a FOOD_EATED, numbered 7 here and 0 in QuestEvent; the argument's type
    // decides which table is searched.
    EXPECT_EQ(EnumUtils::ToString(AchievementsEvent::FOOD_EATED), "FOOD_EATED");
    EXPECT_EQ(EnumUtils::ToString(QuestEvent::FOOD_EATED), "FOOD_EATED");
}

TEST(EnumUtils, TryParseFindsTheValueByName) {
    QuestEvent e = QuestEvent::FOOD_EATED;
    EXPECT_TRUE(EnumUtils::TryParse("ICE_CORN_FINDED", e));
    EXPECT_EQ(e, QuestEvent::ICE_CORN_FINDED);
    // ICE_CORN is only the beginning of a quest name, and a name in the other enum, so it does not
    // match. A failed parse leaves `e` as it was.
    EXPECT_FALSE(EnumUtils::TryParse("ICE_CORN", e));
    EXPECT_EQ(e, QuestEvent::ICE_CORN_FINDED);
}
