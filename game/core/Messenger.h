#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/Callback.h"
#include "game/core/MessengerInternal.h"
#include "game/core/MessengerMode.h"

// The static event bus keyed by event name.
//
// `Messenger<>` (no arguments) and `Messenger<T>`, `Messenger<T,U>`,
// `Messenger<T,U,V>` are one variadic class template, since C++ cannot have a class and a
// class template of the same name: `Messenger<>` is the argument-less messenger.
//
//   Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, this, &ChildManager::ChildEatButton);
//   Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
//   Messenger<int>::AddListener<bool>("ask", [](int v) { return v > 0; });
//   Messenger<int>::Broadcast<bool>("ask", 5, [](bool answer) { ... });
//
// A listener is a Callback<void(Args...)> or, for the result-returning shape, a
// Callback<TReturn(Args...)>. Every listener of a name must have the same callback type.
// To remove a listener, pass an equal callback: the same free function, the same object and
// method, or a copy of the Callback that was added (a lambda is equal only to its copies,
// so keep the Callback if the listener must be removed later).
template <typename... Args>
class Messenger {
public:
    Messenger() = delete;

    // The callback a listener of this messenger is, without and with a result.
    using Handler = Callback<void(Args...)>;
    template <typename TReturn>
    using Func = Callback<TReturn(Args...)>;

    // --- Adding ---------------------------------------------------------------------------

    // The two handler shapes: Callback<void(Args...)> and Callback<TReturn(Args...)>.
    // A lambda converts when TReturn is given: AddListener<bool>(name, [](int) { ... }).
    template <typename TReturn>
    static void AddListener(std::string_view eventType, const Callback<TReturn(Args...)>& handler) {
        MessengerInternal::AddListener(eventType, handler);
    }

    // An object's method; the result type (void or TReturn) is the method's.
    template <typename Object, typename Class, typename TReturn>
    requires std::derived_from<std::remove_const_t<Object>, Class>
    static void AddListener(std::string_view eventType, Object* object, TReturn (Class::*method)(Args...)) {
        AddListener(eventType, Callback<TReturn(Args...)>(object, method));
    }
    template <typename Object, typename Class, typename TReturn>
    requires std::derived_from<std::remove_const_t<Object>, Class>
    static void AddListener(std::string_view eventType, Object* object, TReturn (Class::*method)(Args...) const) {
        AddListener(eventType, Callback<TReturn(Args...)>(object, method));
    }

    // A free function or a lambda; the result type is the one it returns. A lambda added this
    // way cannot be removed (no other callback equals it).
    template <typename F>
    requires(!IsCallback<std::remove_cvref_t<F>> &&
             std::is_invocable_v<F&, Args...>) static void AddListener(std::string_view eventType, F&& function) {
        using TReturn = std::invoke_result_t<F&, Args...>;
        static_assert(!std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> ||
                          std::is_same_v<std::decay_t<F>, TReturn (*)(Args...)>,
                      "a free-function listener must take exactly the messenger's argument types");
        AddListener(eventType, Callback<TReturn(Args...)>(std::forward<F>(function)));
    }

    // --- Removing -------------------------------------------------------------------------

    template <typename TReturn>
    static void RemoveListener(std::string_view eventType, const Callback<TReturn(Args...)>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    template <typename Object, typename Class, typename TReturn>
    requires std::derived_from<std::remove_const_t<Object>, Class>
    static void RemoveListener(std::string_view eventType, Object* object, TReturn (Class::*method)(Args...)) {
        RemoveListener(eventType, Callback<TReturn(Args...)>(object, method));
    }
    template <typename Object, typename Class, typename TReturn>
    requires std::derived_from<std::remove_const_t<Object>, Class>
    static void RemoveListener(std::string_view eventType, Object* object, TReturn (Class::*method)(Args...) const) {
        RemoveListener(eventType, Callback<TReturn(Args...)>(object, method));
    }

    template <typename TReturn>
    static void RemoveListener(std::string_view eventType, TReturn (*function)(Args...)) {
        RemoveListener(eventType, Callback<TReturn(Args...)>(function));
    }

    // --- Broadcasting ---------------------------------------------------------------------

    // Calls every listener (a Callback<void(Args...)>) with `args`, in registration order,
    // on a snapshot of the chain taken before the first call.
    static void Broadcast(std::string_view eventType, Args... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(std::string_view eventType, Args... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        auto invocationList = MessengerInternal::GetInvocationList<Handler>(eventType);
        if (!invocationList) {
            return;
        }
        for (const Handler& callback : *invocationList) {
            callback(args...);
        }
    }

    // Calls every listener (a Callback<TReturn(Args...)>) with `args` and hands each result
    // to `returnCall` before the next listener runs. With a lambda, give TReturn:
    // Broadcast<bool>(name, args..., [](bool result) { ... }).
    template <typename TReturn>
    static void Broadcast(std::string_view eventType, Args... args, const Callback<void(TReturn)>& returnCall) {
        Broadcast<TReturn>(eventType, args..., returnCall, MessengerInternal::DEFAULT_MODE);
    }
    template <typename TReturn>
    static void Broadcast(std::string_view eventType, Args... args, const Callback<void(TReturn)>& returnCall,
                          MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        auto invocationList = MessengerInternal::GetInvocationList<Func<TReturn>>(eventType);
        if (!invocationList) {
            return;
        }
        for (const Func<TReturn>& callback : *invocationList) {
            returnCall(callback(args...));
        }
    }
};
