// Compiled into every test program: each test suite must leave the process-wide messenger
// table as it found it. A listener that a test adds and never removes outlives the objects
// it calls into, and the next broadcast of its event, in any later test, calls it.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

#include "game/core/MessengerInternal.h"

namespace {

using ListenerCounts = std::map<std::string, std::size_t>;

ListenerCounts CountListeners() {
    ListenerCounts counts;
    for (const auto& [event, chain] : MessengerInternal::eventTable()) {
        if (chain.size() != 0) counts[event] = chain.size();
    }
    return counts;
}

class MessengerLeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override { before_ = CountListeners(); }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        for (const auto& [event, count] : CountListeners()) {
            const auto it = before_.find(event);
            const std::size_t was = it == before_.end() ? 0 : it->second;
            if (count > was)
                ADD_FAILURE() << suite.name() << " left " << count - was << " listener(s) of \"" << event
                              << "\" in the messenger";
        }
    }

    ListenerCounts before_;
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MessengerLeakCheck);
    return true;
}();

}  // namespace
