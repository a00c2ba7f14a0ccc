#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/MessengerInternal.h"

// Every messenger test starts and ends with an empty table: the table is static and all
// tests of this program share one process.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { MessengerInternal::Cleanup(); }
    void TearDown() override { MessengerInternal::Cleanup(); }

    // What the table holds: per name, the callback type name and the number of callbacks.
    using TableState = std::map<std::string, std::pair<std::string, std::size_t>>;
    static TableState Table() {
        TableState state;
        for (const auto& [name, chain] : MessengerInternal::eventTable()) {
            state[name] = {chain.type != nullptr ? chain.type->name : std::string("<none>"), chain.size()};
        }
        return state;
    }

    std::vector<std::string> calls;
};

// Runs `action`, expects it to throw exactly E, and returns the message.
template <typename E, typename F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "threw another exception: " << e.what();
        return {};
    }
    ADD_FAILURE() << "did not throw";
    return {};
}
