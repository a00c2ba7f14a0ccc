#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/core/Callback.h"
#include "game/core/Messenger.h"
#include "game/core/MessengerInternal.h"

namespace test {

// A listener of an argument-less messenger event for the length of a scope. The messenger's
// table is the process's, so a listener left in it would outlive the test that added it, and
// a later test's broadcast would call into what that test has already let go.
class ScopedListener {
public:
    template <class F>
    ScopedListener(std::string_view eventType, F&& listener)
        : eventType_(eventType), callback_(std::forward<F>(listener)) {
        Messenger<>::AddListener(eventType_, callback_);
    }
    ~ScopedListener() {
        // Messenger tests clear the whole table; there is then nothing to remove.
        if (MessengerInternal::eventTable().count(eventType_) != 0) Messenger<>::RemoveListener(eventType_, callback_);
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

private:
    std::string eventType_;
    Callback<void()> callback_;
};

}  // namespace test
