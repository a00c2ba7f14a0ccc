/*
 * Checks how Notification passes a raised value to its listeners and how a Connection ends the
 * listening it stands for. The cases record calls in a vector or counter captured by reference,
 * raise, then compare the record with what should have been heard. A Connection sits in a local or
 * a std::optional, so that a test can choose the moment it ends by destroying it. The later cases
 * do this from inside a running raise, where order, listener count and heap use must still come
 * out right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "game/core/Notification.h"

namespace {

TEST(NotificationTest, ListenersHearInTheOrderTheyWereAddedWhicheverWayTheyCame) {
    Notification<int> changed;
    std::vector<std::string> heard;
    changed.Add([&](int v) { heard.push_back("added " + std::to_string(v)); });
    // The Connection has to be kept in a variable: dropped at once, it would end this listener
    // before the raise.
    Connection held = changed.Connect([&](int v) { heard.push_back("connected " + std::to_string(v)); });
    changed.Add([&](int v) { heard.push_back("added again " + std::to_string(v)); });

    changed.Raise(7);

    EXPECT_EQ(heard, (std::vector<std::string>{"added 7", "connected 7", "added again 7"}));
}

TEST(NotificationTest, AConnectionDroppedByItsListenerEndsTheListening) {
    Notification<int> changed;
    int calls = 0;
    std::optional<Connection> held(changed.Connect([&](int) { ++calls; }));
    changed.Raise(1);
    EXPECT_EQ(changed.listenerCount(), 1u);

    held.reset();
    changed.Raise(2);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(changed.listenerCount(), 0u);
}

TEST(NotificationTest, ANotificationThatGoesFirstLeavesItsConnectionsEmptyAndSafe) {
    auto changed = std::make_unique<Notification<>>();
    Connection held = changed->Connect([] {});
    EXPECT_TRUE(held.connected());

    changed.reset();

    EXPECT_FALSE(held.connected());
    held.Reset();  // ending it after its notification went must not touch the notification
    EXPECT_FALSE(held.connected());
}

TEST(NotificationTest, AMovedConnectionKeepsListeningAndAReplacedOneStops) {
    Notification<> changed;
    int first = 0;
    int second = 0;
    Connection a = changed.Connect([&] { ++first; });
    Connection moved = std::move(a);
    changed.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(a.connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty

    // Assigning over a live connection ends the listener it held, so first stays at 1 and the
    // count is 1 rather than 2.
    moved = changed.Connect([&] { ++second; });
    changed.Raise();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(changed.listenerCount(), 1u);
}

TEST(NotificationTest, AListenerEndedDuringARaiseIsNotCalledAfterwards) {
    Notification<> changed;
    std::vector<std::string> heard;
    // Declared ahead of the listener that captures it, but filled after that one is connected, so
    // "later" stands behind "first" and is still due when it is ended.
    std::optional<Connection> later;
    Connection first = changed.Connect([&] {
        heard.push_back("first");
        later.reset();
    });
    later.emplace(changed.Connect([&] { heard.push_back("later"); }));

    changed.Raise();
    // By the second raise the optional is already empty, and resetting it again does nothing.
    changed.Raise();

    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
}

TEST(NotificationTest, RemoveTakesOutOnlyTheEqualListener) {
    Notification<int> changed;
    int sum = 0;
    // Kept as named objects because Remove finds its target by equality. Were subtract still
    // listening, the raise of 3 would leave 3 - 30 = -27.
    const Notification<int>::Listener add([&](int v) { sum += v; });
    const Notification<int>::Listener subtract([&](int v) { sum -= 10 * v; });
    changed.Add(add);
    changed.Add(subtract);

    changed.Remove(subtract);
    changed.Raise(3);

    EXPECT_EQ(sum, 3);
}

TEST(NotificationTest, RaisingAllocatesNothingEvenWhenAListenerEndsInside) {
    for (const bool endOneInside : {false, true}) {
        SCOPED_TRACE(endOneInside ? "one ended inside" : "plain");
        Notification<int> changed;
        int sum = 0;
        std::vector<Connection> held;
        for (int i = 0; i < 3; ++i) held.push_back(changed.Connect([&sum](int v) { sum += v; }));
        std::optional<Connection> ended(changed.Connect([&sum](int v) { sum += 100 * v; }));
        held.push_back(changed.Connect([&](int) {
            if (endOneInside) ended.reset();
        }));

        // Read after all the connecting is done, so that only the raises are measured.
        const std::uint64_t before = bench_alloc::Allocations();
        for (int i = 0; i < 100; ++i) changed.Raise(1);
        EXPECT_EQ(bench_alloc::Allocations() - before, 0u);

        // Three listeners add 1 in each of 100 raises, which makes 300. The one that adds 100
        // stands before the listener that ends it, so it is still heard in the first raise.
        EXPECT_EQ(sum, endOneInside ? 300 + 100 : 300 + 100 * 100);
        EXPECT_EQ(changed.listenerCount(), endOneInside ? 4u : 5u);
    }
}

TEST(NotificationTest, ListenersEndedDuringNestedRaisesLeaveWhenTheOutermostEnds) {
    Notification<> changed;
    std::vector<std::string> heard;
    std::optional<Connection> second;
    std::optional<Connection> third;
    int depth = 0;
    Connection first = changed.Connect([&] {
        heard.push_back("first");
        // Zero only in the very first call, which keeps the nested raise from recursing further.
        if (depth++ == 0) {
            second.reset();
            // The count drops at once, though the raise is still running.
            EXPECT_EQ(changed.listenerCount(), 2u);
            changed.Raise();  // nested: the ended listener is already out of it
            third.reset();
        }
    });
    second.emplace(changed.Connect([&] { heard.push_back("second"); }));
    third.emplace(changed.Connect([&] { heard.push_back("third"); }));

    changed.Raise();
    EXPECT_EQ(changed.listenerCount(), 1u);
    changed.Raise();

    // The outer raise gives the first "first", the nested one "first" and "third". Then third is
    // ended too, so the outer raise has no one left to call, and the last raise reaches first
    // alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "third", "first"}));
}

}  // namespace
