/*
 * Pins the text and the order of GameEvent's names, which the messenger tests use as event names
 * and expect to find in error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameEvent.h"

TEST(GameEvent, NamesHaveTheirFixedValues) {
    // Compiles only if EVENT1 is a compile-time constant whose comparison looks at the characters,
    // not at an address.
    static_assert(GameEvent::EVENT1 == "event 1");
    EXPECT_EQ(GameEvent::EVENT1, "event 1");
    EXPECT_EQ(GameEvent::LANGUAGE_CHANGE, "LANGUAGE_CHANGE");
    EXPECT_EQ(GameEvent::CHILD_EAT_BUTTON, "CHILD_EAT_BUTTON");
    EXPECT_EQ(GameEvent::CHILD_SPECIAL_BUTTON, "CHILD_SPECIAL_BUTTON");
    EXPECT_EQ(GameEvent::CHILD_CALL_BUTTON, "CHILD_CALL_BUTTON");
    EXPECT_EQ(GameEvent::CHILD_UNCALL_BUTTON, "CHILD_UNCALL_BUTTON");
}

TEST(GameEvent, AllListsTheSixNamesInOrder) {
    const auto all = GameEvent::All();
    EXPECT_EQ(std::vector<std::string_view>(all.begin(), all.end()),
              (std::vector<std::string_view>{"event 1", "LANGUAGE_CHANGE", "CHILD_EAT_BUTTON", "CHILD_SPECIAL_BUTTON",
                                             "CHILD_CALL_BUTTON", "CHILD_UNCALL_BUTTON"}));
}
