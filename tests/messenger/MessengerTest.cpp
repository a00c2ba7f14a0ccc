/*
 * Pins down the string-keyed messenger: how listeners are added, removed and called, and the exact
 * text of the exceptions. A typical test registers callbacks through a Messenger form, broadcasts
 * to the same name, and then compares the calls log, which shows who ran and in what order, and
 * Table(), a readable copy of the static event table. BroadcastForms and RemovalForms hold the
 * call shapes as data, so that one loop puts several forms through the same check. The fixture
 * empties the table only around a whole test, so loops that reuse one name for several cases call
 * Cleanup themselves. Many listeners point at test locals or the fixture, so they must not be
 * broadcast to after those are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/core/MessengerInternal.h"
#include "game/core/MessengerMode.h"
#include "tests/messenger/MessengerFixture.h"

using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

namespace {

// Plain functions cannot capture the fixture, so they reach its log through this pointer. FreeA,
// FreeB and FreeInt dereference it without a check: a test must point it at calls before a
// broadcast that runs them, and resets it to null at its end because calls dies with the fixture.
// Merely adding or removing these functions does not need it.
std::vector<std::string>* gLog = nullptr;
void FreeA() { gLog->push_back("FreeA"); }
void FreeB() { gLog->push_back("FreeB"); }
void FreeInt(int v) { gLog->push_back("FreeInt " + std::to_string(v)); }
// Returns a result, so it registers as Func<int, bool> and not as Callback<int>. It writes no log
// and may be used while gLog is null.
bool FreeIsPositive(int v) { return v > 0; }

// A listener object in the shape of the game's managers.
struct ChildManagerLike {
    // Not owned; it points at the test's calls, which must outlive this object. Two objects may
    // share one log.
    std::vector<std::string>* log;
    // Counted per object, so a test can check that the method ran on this very instance and not on
    // a copy.
    int eaten = 0;
    void ChildEatButton() {
        ++eaten;
        log->push_back("ChildEatButton");
    }
    void ChildCallButton() { log->push_back("ChildCallButton"); }
    // The int result makes this a Func<int, int> listener, a different callback type from the void
    // methods above.
    int Twice(int v) { return 2 * v; }
};

using Mode = std::optional<MessengerMode>;

// One form of Broadcast: its arguments, and the mode when one is given.
struct BroadcastForm {
    // Only a label for SCOPED_TRACE. It is filled from string literals, so the raw pointer stays
    // valid.
    const char* form;
    // An empty Mode selects the overload without a mode argument, which is how the default mode
    // gets exercised; a set Mode is passed on as the last argument.
    std::function<void(Mode)> broadcast;
};

// Every form of Broadcast to `name`; the forms with a returnCall report to `returnCall`.
std::vector<BroadcastForm> BroadcastForms(std::string name, const Callback<void(bool)>& returnCall) {
    // Each closure copies name but holds returnCall by reference, so the caller's callback must
    // outlive the returned vector. Passing a lambda directly would create a temporary Callback and
    // leave the references dangling; callers should keep a named one.
    return {
        {"Messenger<>", [=](Mode m) { m ? Messenger<>::Broadcast(name, *m) : Messenger<>::Broadcast(name); }},
        {"Messenger<int>",
         [=](Mode m) { m ? Messenger<int>::Broadcast(name, 1, *m) : Messenger<int>::Broadcast(name, 1); }},
        {"Messenger<int,float>",
         [=](Mode m) {
             m ? Messenger<int, float>::Broadcast(name, 1, 2.0f, *m) : Messenger<int, float>::Broadcast(name, 1, 2.0f);
         }},
        {"Messenger<int,float,bool>",
         [=](Mode m) {
             m ? Messenger<int, float, bool>::Broadcast(name, 1, 2.0f, true, *m)
               : Messenger<int, float, bool>::Broadcast(name, 1, 2.0f, true);
         }},
        {"Messenger<> returnCall",
         [=, &returnCall](Mode m) {
             m ? Messenger<>::Broadcast(name, returnCall, *m) : Messenger<>::Broadcast(name, returnCall);
         }},
        {"Messenger<int> returnCall",
         [=, &returnCall](Mode m) {
             // Since returnCall takes a bool, this form looks for listeners of type Func<int,
             // bool>, not Callback<int>.
             m ? Messenger<int>::Broadcast(name, 1, returnCall, *m) : Messenger<int>::Broadcast(name, 1, returnCall);
         }},
        {"Messenger<int,int,int> returnCall",
         [=, &returnCall](Mode m) {
             // The order of arguments is the message's own values, then returnCall, then the mode.
             m ? Messenger<int, int, int>::Broadcast(name, 1, 2, 3, returnCall, *m)
               : Messenger<int, int, int>::Broadcast(name, 1, 2, 3, returnCall);
         }},
    };
}

// One form of RemoveListener and the callback type it removes.
struct RemovalForm {
    // The type name as the exception text spells it. It is compared with the messages, used as the
    // trace label, and lets a test skip the form that matches its listeners.
    std::string type;
    // Takes the event name at call time, so the same form serves unknown names and names that have
    // listeners.
    std::function<void(std::string_view)> remove;
};

// The Func<int, int> form captures manager by reference, so the object must outlive the returned
// vector.
std::vector<RemovalForm> RemovalForms(ChildManagerLike& manager) {
    // The lambdas are wrapped anew on each call, so a form can match registered listeners in type
    // but is never one of those listeners itself.
    return {
        {"Callback", [](std::string_view n) { Messenger<>::RemoveListener(n, Callback<void()>([] {})); }},
        {"Callback<int>", [](std::string_view n) { Messenger<int>::RemoveListener(n, &FreeInt); }},
        {"Func<int, bool>", [](std::string_view n) { Messenger<int>::RemoveListener(n, &FreeIsPositive); }},
        {"Func<int, int>",
         [&manager](std::string_view n) { Messenger<int>::RemoveListener(n, &manager, &ChildManagerLike::Twice); }},
        {"Func<bool>",
         [](std::string_view n) { Messenger<>::RemoveListener(n, Callback<bool()>([] { return false; })); }},
        {"Callback<int, float>",
         [](std::string_view n) {
             Messenger<int, float>::RemoveListener(n, Callback<void(int, float)>([](int, float) {}));
         }},
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Constants the messenger fixes.

TEST(MessengerConstants, DefaultModeRequiresAListener) {
    // Checked at compile time: another default stops the build. The tests that broadcast without a
    // mode and expect an exception when nobody listens depend on this value.
    static_assert(MessengerInternal::DEFAULT_MODE == MessengerMode::REQUIRE_LISTENER);
    // The numeric values are fixed as well as the names, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(MessengerMode::DONT_REQUIRE_LISTENER), 0);
    EXPECT_EQ(static_cast<int>(MessengerMode::REQUIRE_LISTENER), 1);
}

TEST(MessengerConstants, ExceptionsArePlainExceptionsCarryingAMessage) {
    static_assert(std::is_base_of_v<std::exception, ListenerException>);
    static_assert(std::is_base_of_v<std::exception, BroadcastException>);
    // Neither type derives from the other, so a handler for one cannot catch the other. MessageOf
    // relies on this to tell a failed add or remove from a failed broadcast.
    static_assert(!std::is_base_of_v<ListenerException, BroadcastException>);
    static_assert(!std::is_base_of_v<BroadcastException, ListenerException>);
    EXPECT_STREQ(ListenerException("m").what(), "m");
    EXPECT_STREQ(BroadcastException("n").what(), "n");
}

// ---------------------------------------------------------------------------------------------
// Delivery of arguments by the four forms.

TEST_F(MessengerTest, EachFormDeliversItsArgumentsInRegistrationOrder) {
    // Two listeners on one name, so that the log also shows the order in which they were added.
    Messenger<>::AddListener("zero", [this] { calls.push_back("zero A"); });
    Messenger<>::AddListener("zero", [this] { calls.push_back("zero B"); });
    Messenger<int>::AddListener("one", [this](int a) { calls.push_back("one " + std::to_string(a)); });
    // std::to_string prints six decimals, hence 2.500000 in the expected log. The values 2.5 and
    // 0.25 are exact in binary, so no rounding can disturb the comparison.
    Messenger<int, float>::AddListener(
        "two", [this](int a, float b) { calls.push_back("two " + std::to_string(a) + " " + std::to_string(b)); });
    Messenger<std::string, double, bool>::AddListener("three", [this](std::string a, double b, bool c) {
        calls.push_back("three " + a + " " + std::to_string(b) + (c ? " true" : " false"));
    });

    Messenger<>::Broadcast("zero");
    Messenger<int>::Broadcast("one", 7);
    Messenger<int, float>::Broadcast("two", 1, 2.5f);
    Messenger<std::string, double, bool>::Broadcast("three", "acorn", 0.25, true);

    EXPECT_EQ(calls,
              (std::vector<std::string>{"zero A", "zero B", "one 7", "two 1 2.500000", "three acorn 0.250000 true"}));
}

TEST_F(MessengerTest, EveryListenerGetsItsOwnCopyOfTheArguments) {
    // The first listener takes its argument by value and empties it; the second still sees it.
    Callback<void(std::string)> first = [this](std::string s) {
        // Moving from s empties only this listener's parameter. If both listeners were handed the
        // same string, the second could log an empty name instead of oak.
        std::string taken = std::move(s);
        calls.push_back("first " + taken);
    };
    Callback<void(std::string)> second = [this](std::string s) { calls.push_back("second " + s); };
    // The listener that empties its argument has to be registered first; in the other order the
    // test would pass even with a shared string.
    Messenger<std::string>::AddListener("name", first);
    Messenger<std::string>::AddListener("name", second);
    Messenger<std::string>::Broadcast("name", std::string("oak"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first oak", "second oak"}));
}

TEST_F(MessengerTest, ObjectMethodsListenAndAreRemovedByObjectAndMethod) {
    ChildManagerLike manager{&calls};
    // Passes the object and the method separately; the removal below names the same pair, with no
    // stored callback needed.
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    Messenger<>::AddListener(GameEvent::CHILD_CALL_BUTTON, &manager, &ChildManagerLike::ChildCallButton);

    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON);
    EXPECT_EQ(manager.eaten, 1);

    Messenger<>::RemoveListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    // Here the callback is built by hand. It is a different Callback object from the registered
    // one, yet it matches because the object and method are the same.
    Messenger<>::RemoveListener(GameEvent::CHILD_CALL_BUTTON,
                                Callback<void()>(&manager, &ChildManagerLike::ChildCallButton));
    // An empty table, not merely empty chains: removing the last listener of a name takes the name
    // out too.
    EXPECT_TRUE(MessengerInternal::eventTable().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"ChildEatButton", "ChildCallButton"}));
}

TEST_F(MessengerTest, FreeFunctionsListenAndAreRemovedByFunction) {
    gLog = &calls;
    Messenger<>::AddListener("free", &FreeA);
    // Without the ampersand the function name decays to the same pointer, so the later removal by
    // &FreeB still finds it.
    Messenger<>::AddListener("free", FreeB);
    Messenger<int>::AddListener("freeInt", &FreeInt);
    Messenger<>::Broadcast("free");
    Messenger<int>::Broadcast("freeInt", 3);
    // Removed between two broadcasts: the first logs FreeA and FreeB, the second only FreeB, which
    // is the last entry expected below.
    Messenger<>::RemoveListener("free", &FreeA);
    Messenger<>::Broadcast("free");
    Messenger<>::RemoveListener("free", &FreeB);
    Messenger<int>::RemoveListener("freeInt", &FreeInt);
    EXPECT_TRUE(MessengerInternal::eventTable().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"FreeA", "FreeB", "FreeInt 3", "FreeB"}));
    gLog = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Broadcasting nobody listens to.

TEST_F(MessengerTest, BroadcastWithoutListenerThrowsUnlessNotRequired) {
    int results = 0;
    // Kept in a named variable because the forms refer to it rather than copy it.
    const Callback<void(bool)> count = [&](bool) { ++results; };
    for (const BroadcastForm& f : BroadcastForms("nobody", count)) {
        SCOPED_TRACE(f.form);
        // The empty mode and an explicit REQUIRE_LISTENER must behave alike, so both go through
        // the same expectations.
        for (const Mode mode : {Mode{}, Mode{MessengerMode::REQUIRE_LISTENER}}) {
            EXPECT_EQ(MessageOf<BroadcastException>([&] { f.broadcast(mode); }),
                      "Broadcasting message nobody but no listener found.");
            // A failed broadcast must not leave an entry behind for the name it looked up.
            EXPECT_TRUE(Table().empty());
        }
        EXPECT_NO_THROW(f.broadcast(MessengerMode::DONT_REQUIRE_LISTENER));
        EXPECT_TRUE(Table().empty());
    }
    // With no listener there is no result, so returnCall must not have run in any form or mode,
    // including the one that does not throw.
    EXPECT_EQ(results, 0);
}

TEST_F(MessengerTest, GameEventNamesAreFilledIntoTheMessage) {
    // The message shows the constant's text, not its identifier: EVENT1 appears as "event 1".
    EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<>::Broadcast(GameEvent::EVENT1); }),
              "Broadcasting message event 1 but no listener found.");
    EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE); }),
              "Broadcasting message LANGUAGE_CHANGE but no listener found.");
}

// ---------------------------------------------------------------------------------------------
// Adding with an inconsistent signature.

TEST_F(MessengerTest, AddingAnotherCallbackTypeThrowsAndKeepsTheExistingListeners) {
    // A pair of adds to one name whose callback types differ, with both type names as the
    // exception spells them.
    struct Case {
        std::function<void()> addExisting;
        std::function<void()> addOther;
        std::string existingType;
        std::string otherType;
    };
    // The pairs differ in number of arguments, in their order, or only in the result:
    // Callback<int> and Func<int, bool> take the same int and still conflict. An explicit <bool>
    // or <int> after AddListener names the lambda's result type.
    const std::vector<Case> cases = {
        {[] { Messenger<>::AddListener("ev", [] {}); }, [] { Messenger<int>::AddListener("ev", [](int) {}); },
         "Callback", "Callback<int>"},
        {[] { Messenger<int>::AddListener("ev", [](int) {}); }, [] { Messenger<>::AddListener("ev", [] {}); },
         "Callback<int>", "Callback"},
        {[] { Messenger<int>::AddListener("ev", [](int) {}); },
         [] { Messenger<int>::AddListener("ev", [](int) { return true; }); }, "Callback<int>", "Func<int, bool>"},
        {[] { Messenger<int>::AddListener<bool>("ev", [](int) { return true; }); },
         [] { Messenger<int>::AddListener<int>("ev", [](int) { return 1; }); }, "Func<int, bool>", "Func<int, int>"},
        {[] { Messenger<>::AddListener<bool>("ev", [] { return true; }); },
         [] { Messenger<>::AddListener("ev", [] {}); }, "Func<bool>", "Callback"},
        {[] { Messenger<int, float>::AddListener("ev", [](int, float) {}); },
         [] { Messenger<float, int>::AddListener("ev", [](float, int) {}); }, "Callback<int, float>",
         "Callback<float, int>"},
        {[] { Messenger<std::string, double, bool>::AddListener("ev", [](std::string, double, bool) {}); },
         [] { Messenger<std::string, double>::AddListener("ev", [](std::string, double) {}); },
         "Callback<std::string, double, bool>", "Callback<std::string, double>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existingType + " vs " + c.otherType);
        // Every case uses the name ev. Without this, the next case's first add would meet the type
        // left by the previous one and throw.
        MessengerInternal::Cleanup();
        c.addExisting();
        // A second add of the same type is accepted. With two callbacks in the chain, the
        // comparison after the rejected add would reveal a lost or replaced listener.
        c.addExisting();
        const TableState before = Table();
        EXPECT_EQ(before, (TableState{{"ev", {c.existingType, 2}}}));

        EXPECT_EQ(MessageOf<ListenerException>(c.addOther),
                  "Attempting to add listener with inconsistent signature for event type ev. "
                  "Current listeners have type " +
                      c.existingType + " and listener being added has type " + c.otherType);
        // The exception must come before anything is stored: both the type and the count of 2 are
        // unchanged.
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(MessengerTest, ExistingListenersStillFireAfterARejectedAdd) {
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, [this] { calls.push_back("eat"); });
    // The type check applies to the name, whoever adds: an int listener cannot join a name that
    // already holds listeners without arguments.
    EXPECT_THROW(Messenger<int>::AddListener(GameEvent::CHILD_EAT_BUTTON, [](int) {}), ListenerException);
    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    EXPECT_EQ(calls, (std::vector<std::string>{"eat"}));
}

// ---------------------------------------------------------------------------------------------
// Removing.

TEST_F(MessengerTest, RemovingFromANameNeverUsedThrows) {
    ChildManagerLike manager{&calls};
    // An unrelated entry keeps the table from being empty, so the later comparison also shows that
    // a failed removal leaves other names alone.
    Messenger<>::AddListener("other", [] {});
    const TableState before = Table();
    // The unknown name is reported whatever the callback type, so all the forms expect the same
    // text.
    for (const RemovalForm& f : RemovalForms(manager)) {
        SCOPED_TRACE(f.type);
        EXPECT_EQ(MessageOf<ListenerException>([&] { f.remove("never"); }),
                  "Attempting to remove listener for type never but Messenger doesn't know about "
                  "this event type.");
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(MessengerTest, RemovingFromAnEmptyChainThrows) {
    // The messenger never leaves an empty chain behind; the check still guards the table.
    MessengerInternal::eventTable()["empty"] = MessengerInternal::ListenerChain{};
    const TableState before = Table();
    // The name is found here, so the message is not the one for an unknown name, although there is
    // nothing to remove in either case.
    EXPECT_EQ(MessageOf<ListenerException>([] { Messenger<>::RemoveListener("empty", Callback<void()>([] {})); }),
              "Attempting to remove listener with for event type empty but current listener is "
              "null.");
    // A failed removal does not tidy up: the empty entry stays in the table.
    EXPECT_EQ(Table(), before);
}

TEST_F(MessengerTest, RemovingAnotherCallbackTypeThrowsAndKeepsTheTable) {
    ChildManagerLike manager{&calls};
    Messenger<>::AddListener("ev", &manager, &ChildManagerLike::ChildEatButton);
    const TableState before = Table();
    for (const RemovalForm& f : RemovalForms(manager)) {
        // Removing an unregistered callback of the right type does not throw, so this form would
        // fail MessageOf with "did not throw".
        if (f.type == "Callback") continue;  // the listeners' own type
        SCOPED_TRACE(f.type);
        EXPECT_EQ(MessageOf<ListenerException>([&] { f.remove("ev"); }),
                  "Attempting to remove listener with inconsistent signature for event type ev. "
                  "Current listeners have type Callback and listener being removed has type " +
                      f.type);
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(MessengerTest, RemovingTheOnlyListenerRemovesTheName) {
    // Held in a variable so that the same callback can be passed to both add and remove; writing
    // the lambda out twice would give two different callbacks.
    const Callback<void()> only = [this] { calls.push_back("only"); };
    Messenger<>::AddListener(GameEvent::CHILD_SPECIAL_BUTTON, only);
    Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON);
    Messenger<>::RemoveListener(GameEvent::CHILD_SPECIAL_BUTTON, only);

    EXPECT_TRUE(Table().empty());
    // After the removal the name counts as having no listener, so a broadcast in the default mode
    // throws as it would for a name never used.
    EXPECT_EQ(MessageOf<BroadcastException>([] { Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON); }),
              "Broadcasting message CHILD_SPECIAL_BUTTON but no listener found.");
    // And removing again now meets an unknown name.
    EXPECT_EQ(MessageOf<ListenerException>([&] { Messenger<>::RemoveListener(GameEvent::CHILD_SPECIAL_BUTTON, only); }),
              "Attempting to remove listener for type CHILD_SPECIAL_BUTTON but Messenger doesn't "
              "know about this event type.");
    // A single entry: the broadcast after the removal threw without running the old listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(MessengerTest, RemovingACallbackNotInTheChainChangesNothing) {
    ChildManagerLike registered{&calls};
    // Shares type and log with registered, so only the object's identity tells the two apart.
    ChildManagerLike stranger{&calls};
    const Callback<void()> lambda = [this] { calls.push_back("lambda"); };
    const Callback<void()> lookalike = [this] { calls.push_back("lambda"); };
    Messenger<>::AddListener("ev", &registered, &ChildManagerLike::ChildEatButton);
    Messenger<>::AddListener("ev", lambda);
    const TableState before = Table();

    // A callback of the right type that is not in the chain is ignored silently, whereas an
    // unknown name or a wrong type throws. None of the four removals may throw or take a listener.
    Messenger<>::RemoveListener("ev", &stranger,
                                &ChildManagerLike::ChildEatButton);  // other object
    Messenger<>::RemoveListener("ev", &registered,
                                &ChildManagerLike::ChildCallButton);  // other method
    Messenger<>::RemoveListener("ev", lookalike);                     // an equal-looking lambda is another callback
    Messenger<>::RemoveListener("ev", &FreeA);                        // a function never added

    EXPECT_EQ(Table(), before);
    // Table() compares only type names and counts; this broadcast shows that the two remaining
    // listeners are the original ones, still in order.
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"ChildEatButton", "lambda"}));
}

TEST_F(MessengerTest, ACallbackRegisteredTwiceIsCalledTwiceAndOneRemovalLeavesOne) {
    ChildManagerLike manager{&calls};
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    // Duplicates are kept as separate entries, so one broadcast calls the method twice and eaten
    // reaches 2.
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    EXPECT_EQ(manager.eaten, 2);

    // One removal takes one entry, not all equal ones. The next broadcast therefore raises eaten
    // from 2 to 3, and a second removal is needed to drop the name.
    Messenger<>::RemoveListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    EXPECT_EQ(Table(), (TableState{{"CHILD_EAT_BUTTON", {"Callback", 1}}}));
    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    EXPECT_EQ(manager.eaten, 3);

    Messenger<>::RemoveListener(GameEvent::CHILD_EAT_BUTTON, &manager, &ChildManagerLike::ChildEatButton);
    EXPECT_TRUE(Table().empty());
}

TEST_F(MessengerTest, RemovalTakesTheLastOccurrenceLikeDelegateRemoval) {
    gLog = &calls;
    Messenger<>::AddListener("ev", &FreeA);
    Messenger<>::AddListener("ev", &FreeB);
    Messenger<>::AddListener("ev", &FreeA);
    // The chain is FreeA, FreeB, FreeA. Taking out the last FreeA leaves FreeA, FreeB; taking out
    // the first would leave FreeB, FreeA and log the opposite order.
    Messenger<>::RemoveListener("ev", &FreeA);
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"FreeA", "FreeB"}));
    gLog = nullptr;
}

TEST_F(MessengerTest, ResultReturningListenersAreRemovedByTheirFuncShape) {
    ChildManagerLike manager{&calls};
    // The result type is deduced from the function pointer, and the removal must arrive at the
    // same Func<int, bool> or it would throw for an inconsistent signature.
    Messenger<int>::AddListener("ask", &FreeIsPositive);
    Messenger<int>::RemoveListener("ask", &FreeIsPositive);
    EXPECT_TRUE(Table().empty());

    Messenger<int>::AddListener("twice", &manager, &ChildManagerLike::Twice);
    EXPECT_EQ(Table(), (TableState{{"twice", {"Func<int, int>", 1}}}));
    Messenger<int>::RemoveListener("twice", &manager, &ChildManagerLike::Twice);
    EXPECT_TRUE(Table().empty());
}

// ---------------------------------------------------------------------------------------------
// Broadcasting to listeners of another signature.

TEST_F(MessengerTest, BroadcastingWithAnotherSignatureThrows) {
    // Each case has one listener and one broadcast on the same name whose signatures do not match.
    struct Case {
        const char* form;
        std::function<void()> listen;
        std::function<void()> broadcast;
    };
    // The parameter of returnCall states which result the broadcast expects: takeBool asks for
    // bool listeners, takeInt for int listeners. The cases capture both by reference.
    const Callback<void(bool)> takeBool = [](bool) {};
    const Callback<void(int)> takeInt = [](int) {};
    // The expected listener type follows from the arguments and returnCall together:
    // Broadcast("ev", 1, takeBool) needs Func<int, bool>, so a Callback<int> listener is a
    // mismatch. DONT_REQUIRE_LISTENER excuses a missing listener, not one of the wrong type.
    const std::vector<Case> cases = {
        {"zero-argument listeners, one-argument broadcast", [] { Messenger<>::AddListener("ev", [] {}); },
         [] { Messenger<int>::Broadcast("ev", 1); }},
        {"one-argument listeners, zero-argument broadcast", [] { Messenger<int>::AddListener("ev", [](int) {}); },
         [] { Messenger<>::Broadcast("ev"); }},
        {"argument types differ", [] { Messenger<int, float>::AddListener("ev", [](int, float) {}); },
         [] { Messenger<float, int>::Broadcast("ev", 1.0f, 2); }},
        {"void listeners, broadcast expecting results", [] { Messenger<int>::AddListener("ev", [](int) {}); },
         [&] { Messenger<int>::Broadcast("ev", 1, takeBool); }},
        {"result listeners, broadcast without returnCall",
         [] { Messenger<int>::AddListener("ev", [](int) { return true; }); },
         [] { Messenger<int>::Broadcast("ev", 1); }},
        {"result types differ", [] { Messenger<int>::AddListener("ev", [](int) { return true; }); },
         [&] { Messenger<int>::Broadcast("ev", 1, takeInt); }},
        {"not-required mode still checks the signature", [] { Messenger<>::AddListener("ev", [] {}); },
         [] { Messenger<int>::Broadcast("ev", 1, MessengerMode::DONT_REQUIRE_LISTENER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // All cases share the name ev, so the listener of the previous case has to go before the
        // next one registers its own type.
        MessengerInternal::Cleanup();
        c.listen();
        const TableState before = Table();
        EXPECT_EQ(MessageOf<BroadcastException>(c.broadcast),
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster.");
        // A rejected broadcast leaves the listener registered.
        EXPECT_EQ(Table(), before);
    }
}

// ---------------------------------------------------------------------------------------------
// The snapshot and the order of calls.

TEST_F(MessengerTest, AListenerAddedDuringABroadcastIsCalledFromTheNextOne) {
    // Declared before the listener that captures it by reference, and kept outside so that it is
    // still alive when that listener runs.
    const Callback<void()> late = [this] { calls.push_back("late"); };
    bool added = false;
    Messenger<>::AddListener("ev", [&] {
        calls.push_back("adder");
        // Without this guard the second broadcast would register late again, and the chain would
        // grow by one on each broadcast.
        if (!added) {
            added = true;
            Messenger<>::AddListener("ev", late);
        }
    });
    // The list of listeners is taken before the first call and holds only the adder, so late is
    // not reached even though it is in the table by the end.
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    calls.clear();
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(MessengerTest, AListenerRemovedDuringABroadcastIsStillCalledByIt) {
    // Must be defined before first, which captures it by reference in order to remove it.
    const Callback<void()> second = [this] { calls.push_back("second"); };
    const Callback<void()> first = [&] {
        calls.push_back("first");
        Messenger<>::RemoveListener("ev", second);
    };
    Messenger<>::AddListener("ev", first);
    Messenger<>::AddListener("ev", second);
    // The list was taken with both listeners in it, so second runs although first has already
    // removed it. A listener must therefore expect one more call after its removal during a
    // broadcast.
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The count of 1 shows that the removal took effect in the table at once; only the running
    // broadcast still used the older list.
    EXPECT_EQ(Table(), (TableState{{"ev", {"Callback", 1}}}));
    calls.clear();
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(MessengerTest, AListenerRemovingItsNameDuringABroadcastDoesNotStopIt) {
    Callback<void(int)> second = [this](int v) { calls.push_back("second " + std::to_string(v)); };
    Callback<void(int)> first = [this](int v) { calls.push_back("first " + std::to_string(v)); };
    // Runs between the two others: first has already been called and second has not. It takes both
    // out of the table and leaves itself as the only entry.
    Callback<void(int)> remover = [&](int) {
        Messenger<int>::RemoveListener("ev", first);
        Messenger<int>::RemoveListener("ev", second);
    };
    Messenger<int>::AddListener("ev", first);
    Messenger<int>::AddListener("ev", remover);
    Messenger<int>::AddListener("ev", second);
    Messenger<int>::Broadcast("ev", 4);
    // The remover logs nothing; "second 4" proves that the broadcast went on with its own list and
    // the original argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 4", "second 4"}));
    // Removes the last listener. If the name had already been dropped during the broadcast, this
    // line would throw.
    Messenger<int>::RemoveListener("ev", remover);
    EXPECT_TRUE(Table().empty());
}

TEST_F(MessengerTest, EachResultReachesReturnCallBeforeTheNextListenerRuns) {
    // The explicit <int> gives the result type of a lambda, making this a Func<int, int> listener.
    Messenger<int>::AddListener<int>("ev", [this](int v) {
        calls.push_back("A");
        return v + 1;
    });
    Messenger<int>::AddListener<int>("ev", [this](int v) {
        calls.push_back("B");
        return v + 2;
    });
    // The argument 10 gives 10 + 1 = 11 from A and 10 + 2 = 12 from B. The interleaved log rules
    // out collecting all results first and reporting them afterwards.
    Messenger<int>::Broadcast<int>(
        "ev", 10, [this](int result) { calls.push_back("returnCall(" + std::to_string(result) + ")"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "returnCall(11)", "B", "returnCall(12)"}));
}

TEST_F(MessengerTest, ReturnCallWorksForEveryFormAndMode) {
    std::vector<std::string> results;
    // Takes a string, so the broadcasts below look for listeners that return std::string; a
    // listener returning an int would be a mismatch.
    const Callback<void(std::string)> collect = [&](std::string r) { results.push_back(r); };
    Messenger<>::AddListener<std::string>("r0", [] { return std::string("zero"); });
    Messenger<int>::AddListener<std::string>("r1", [](int a) { return std::to_string(a); });
    Messenger<int, int>::AddListener<std::string>("r2", [](int a, int b) { return std::to_string(a + b); });
    Messenger<int, int, int>::AddListener<std::string>("r3",
                                                       [](int a, int b, int c) { return std::to_string(a * b * c); });

    // Covers zero to three arguments, with the mode omitted in two calls and given after
    // returnCall in the other two. The computed results are 2 + 3 = 5 and 2 * 3 * 4 = 24.
    Messenger<>::Broadcast("r0", collect);
    Messenger<int>::Broadcast("r1", 1, collect, MessengerMode::REQUIRE_LISTENER);
    Messenger<int, int>::Broadcast("r2", 2, 3, collect);
    Messenger<int, int, int>::Broadcast("r3", 2, 3, 4, collect, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(results, (std::vector<std::string>{"zero", "1", "5", "24"}));
}

TEST_F(MessengerTest, AThrowingListenerEndsTheBroadcast) {
    Messenger<int>::AddListener("ev", [this](int) { calls.push_back("A"); });
    Messenger<int>::AddListener("ev", [this](int) {
        calls.push_back("B");
        throw std::logic_error("B failed");
    });
    // Registered only to show that it is not reached once B has thrown.
    Messenger<int>::AddListener("ev", [this](int) { calls.push_back("C"); });
    const TableState before = Table();

    // The listener's own exception reaches the broadcaster with its type and text, not wrapped in
    // a BroadcastException.
    EXPECT_EQ(MessageOf<std::logic_error>([] { Messenger<int>::Broadcast("ev", 1); }), "B failed");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // Throwing does not unregister anyone: the table still holds three listeners.
    EXPECT_EQ(Table(), before);
}

TEST_F(MessengerTest, AThrowingListenerEndsAResultBroadcastBeforeItsReturnCall) {
    Messenger<>::AddListener<int>("ev", [this] {
        calls.push_back("A");
        return 1;
    });
    // The return type has to be written out, because a body that only throws would be deduced as
    // void and would not fit a Func<int> listener.
    Messenger<>::AddListener<int>("ev", [this]() -> int {
        calls.push_back("B");
        throw std::runtime_error("B failed");
    });
    Messenger<>::AddListener<int>("ev", [this] {
        calls.push_back("C");
        return 3;
    });
    const Callback<void(int)> returnCall = [this](int r) { calls.push_back("returnCall(" + std::to_string(r) + ")"); };
    EXPECT_THROW(Messenger<>::Broadcast("ev", returnCall), std::runtime_error);
    // The result of A was delivered before B ran and stays delivered; B produced none, so
    // returnCall has a single entry and C has no entry at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "returnCall(1)", "B"}));
}

TEST_F(MessengerTest, AThrowingReturnCallEndsTheBroadcast) {
    Messenger<>::AddListener<bool>("ev", [this] {
        calls.push_back("A");
        return true;
    });
    Messenger<>::AddListener<bool>("ev", [this] {
        calls.push_back("B");
        return true;
    });
    // Throws on its first call, which falls between A and B, so B must not run.
    const Callback<void(bool)> returnCall = [this](bool) {
        calls.push_back("returnCall");
        throw std::runtime_error("stop");
    };
    EXPECT_THROW(Messenger<>::Broadcast("ev", returnCall), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "returnCall"}));
}

// ---------------------------------------------------------------------------------------------
// MessengerInternal directly.

TEST_F(MessengerTest, GetInvocationListGivesNoneWithoutAnEntryAndASnapshotOtherwise) {
    using Handler = Callback<void(int)>;
    // A missing name gives an empty optional, not an exception; objecting to a missing listener is
    // left to OnBroadcasting, which knows the mode.
    EXPECT_FALSE(MessengerInternal::GetInvocationList<Handler>("ev").has_value());

    const Handler a = [](int) {};
    const Handler b = [](int) {};
    // Called below the Messenger templates: the callback type comes from the handler itself, with
    // no argument list to name.
    MessengerInternal::AddListener("ev", a);
    MessengerInternal::AddListener("ev", b);
    auto list = MessengerInternal::GetInvocationList<Handler>("ev");
    // ASSERT rather than EXPECT, because the lines below dereference the optional and index two
    // elements.
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[0] == a);
    EXPECT_TRUE((*list)[1] == b);

    // The table now holds only b, while the list taken earlier must keep both.
    MessengerInternal::RemoveListener("ev", a);
    EXPECT_EQ(list->size(), 2u);  // a snapshot, not a view
    // The name still has b, of type Callback<int>, so asking for callbacks without arguments
    // throws instead of giving an empty list.
    EXPECT_EQ(MessageOf<BroadcastException>([] { MessengerInternal::GetInvocationList<Callback<void()>>("ev"); }),
              "Broadcasting message ev but listeners have a different signature than the "
              "broadcaster.");
}

TEST_F(MessengerTest, CheckStepsReportTheirMessages) {
    // The same unknown name passes or throws depending on the mode alone.
    EXPECT_NO_THROW(MessengerInternal::OnBroadcasting("x", MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_EQ(
        MessageOf<BroadcastException>([] { MessengerInternal::OnBroadcasting("x", MessengerMode::REQUIRE_LISTENER); }),
        "Broadcasting message x but no listener found.");
    // This function returns the exception object rather than throwing it, so its text can be read
    // directly.
    EXPECT_STREQ(MessengerInternal::CreateBroadcastSignatureException("x").what(),
                 "Broadcasting message x but listeners have a different signature than the "
                 "broadcaster.");

    // OnListenerAdding creates the entry for a new name; OnListenerRemoved drops it while empty.
    MessengerInternal::OnListenerAdding("x", Callback<void()>::Type());
    // The entry exists although no callback has been added yet; only the type was registered.
    EXPECT_EQ(MessengerInternal::eventTable().count("x"), 1u);
    // Called without a removal before it: the chain is still empty, and that is enough for the
    // name to be dropped.
    MessengerInternal::OnListenerRemoved("x");
    EXPECT_TRUE(MessengerInternal::eventTable().empty());
}

TEST_F(MessengerTest, CleanupEmptiesTheTable) {
    Messenger<>::AddListener("a", [] {});
    // A second name with another callback type, so that Cleanup has to clear more than one kind of
    // entry.
    Messenger<int>::AddListener("b", [](int) {});
    MessengerInternal::Cleanup();
    EXPECT_TRUE(Table().empty());
    // The name itself is gone, so a broadcast in the default mode throws for want of a listener.
    EXPECT_THROW(Messenger<>::Broadcast("a"), BroadcastException);
}
