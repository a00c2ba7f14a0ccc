/*
 * Checks how a Callback is built, called, compared, copied and named. Its target can be a free
 * function, an object with one of its methods, or a lambda, and the tests go through these kinds
 * in turn. Equality and type names get the closest look, because the messenger tests find a
 * listener to remove by equality and quote the type names in their error messages. Each test
 * builds its own objects, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/Callback.h"

namespace {

int Add(int a, int b) { return a + b; }
int Sub(int a, int b) { return a - b; }

// Set and Other have the same signature, so two callbacks on one object can differ by method
// alone. Kind is virtual so that &Base::Kind can be called on a Derived.
struct Base {
    virtual ~Base() = default;
    int value = 0;
    void Set(int v) { value = v; }
    void Other(int v) { value = -v; }
    int Get() const { return value; }
    virtual int Kind() { return 1; }
};

struct Derived : Base {
    int Kind() override { return 2; }
};

}  // namespace

TEST(Callback, InvokesEachKindOfTarget) {
    Base object;
    Derived derived;
    int captured = 0;
    EXPECT_EQ(Callback<int(int, int)>(&Add)(2, 3), 5);
    // The callback works on `object` itself, not on a copy: the 7 written here is read back from
    // the field and again through Get.
    Callback<void(int)>(&object, &Base::Set)(7);
    EXPECT_EQ(object.value, 7);
    EXPECT_EQ(Callback<int()>(&object, &Base::Get)(), 7);
    const Base* constObject = &object;
    EXPECT_EQ(Callback<int()>(constObject, &Base::Get).Invoke(), 7);
    EXPECT_EQ(Callback<int()>(&derived, &Base::Kind)(), 2);  // virtual dispatch
    EXPECT_EQ(Callback<void(int)>(&object, &Base::Set).Target(), &object);
    EXPECT_EQ(Callback<int(int, int)>(&Add).Target(), nullptr);
    Callback<void(int)>([&](int v) { captured = v; })(9);
    EXPECT_EQ(captured, 9);
}

TEST(Callback, EqualityIsSameTargetObjectAndSameMethod) {
    Base a;
    Base b;
    Derived d;
    using C = Callback<void(int)>;

    EXPECT_TRUE(C(&a, &Base::Set) == C(&a, &Base::Set));
    EXPECT_FALSE(C(&a, &Base::Set) == C(&b, &Base::Set));    // another object
    EXPECT_FALSE(C(&a, &Base::Set) == C(&a, &Base::Other));  // another method
    // The same object reached through its derived and its base pointer.
    EXPECT_TRUE(C(&d, &Base::Set) == C(static_cast<Base*>(&d), &Base::Set));
    EXPECT_TRUE(Callback<int()>(&a, &Base::Get) == Callback<int()>(&a, &Base::Get));

    using F = Callback<int(int, int)>;
    // A function name without & turns into the same pointer, so both sides hold one address.
    EXPECT_TRUE(F(&Add) == F(Add));
    EXPECT_FALSE(F(&Add) == F(&Sub));
    EXPECT_FALSE(F(&Add) == F([](int x, int y) { return x + y; }));
}

TEST(Callback, ALambdaIsEqualToItsCopiesOnly) {
    auto body = [](int) {};
    const Callback<void(int)> first = body;
    const Callback<void(int)> copy = first;
    Callback<void(int)> assigned = [](int) {};
    // Construction and assignment both carry over the identity of `first`. Wrapping `body` once
    // more makes a new identity, so whoever wants to remove a lambda later must keep the callback,
    // not the lambda.
    assigned = first;
    const Callback<void(int)> sameBodyAgain = body;

    EXPECT_TRUE(first == copy);
    EXPECT_TRUE(first == assigned);
    EXPECT_FALSE(first == sameBodyAgain);
    EXPECT_FALSE(first == Callback<void(int)>(body));
}

TEST(Callback, CopiesShareAMutableLambdasState) {
    // The three callbacks share one n, so the calls count on as 1, 2, 3, 4 whichever of them is
    // used.
    Callback<int()> counter = [n = 0]() mutable { return ++n; };
    Callback<int()> copy = counter;
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(copy(), 2);
    Callback<int()> moved = std::move(counter);
    EXPECT_EQ(moved(), 3);
    EXPECT_EQ(counter(), 4);  // a moved-from callback stays bound
}

TEST(Callback, NullTargetsAreRejected) {
    using C = Callback<void(int)>;
    void (*noFunction)(int) = nullptr;
    Base* noObject = nullptr;
    void (Base::*noMethod)(int) = nullptr;
    Base object;
    // Each null pointer is fully typed, so it selects the function or the method constructor, and
    // the throw comes on construction, before any call.
    EXPECT_THROW(C{noFunction}, std::invalid_argument);
    EXPECT_THROW(C(noObject, &Base::Set), std::invalid_argument);
    EXPECT_THROW(C(&object, noMethod), std::invalid_argument);
}

TEST(Callback, TypeNamesAreReadable) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // A void signature is named Callback with its parameters, and without brackets when there are
    // none. With a result the name is Func and the result comes last: bool(int) gives Func<int,
    // bool>.
    const Case cases[] = {
        {Callback<void()>::Type().name, "Callback"},
        {Callback<void(int)>::Type().name, "Callback<int>"},
        {Callback<void(int, float)>::Type().name, "Callback<int, float>"},
        {Callback<void(bool, double, std::string)>::Type().name, "Callback<bool, double, std::string>"},
        {Callback<bool()>::Type().name, "Func<bool>"},
        {Callback<bool(int)>::Type().name, "Func<int, bool>"},
        {Callback<std::string(int, float)>::Type().name, "Func<int, float, std::string>"},
        {Callback<void(const std::string&)>::Type().name, "Callback<const std::string&>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_TRUE(Callback<void(int)>::Type().id == Callback<void(int)>::Type().id);
    // The result type alone is enough to give another id.
    EXPECT_FALSE(Callback<void(int)>::Type().id == Callback<int(int)>::Type().id);
}

TEST(Callback, OtherTypesFallBackToTheirCompilerName) {
    struct Acorn {};
    // Only a part of the name is compared, because the spelling of a local type differs between
    // compilers.
    EXPECT_NE(Callback<void(Acorn)>::Type().name.find("Acorn"), std::string::npos);
}
