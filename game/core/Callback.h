#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/core/TypeName.h"

// The identity and readable name of one callback type, e.g. "Callback<int>" or
// "Func<int, bool>". The messenger compares chains by `id` and prints `name`.
struct CallbackType {
    std::type_index id;
    std::string name;
};

template <typename Signature>
class Callback;

// A comparable delegate: the messenger's callback type.
//
// `Callback<void(Args...)>` is a listener that returns nothing (named "Callback<Args...>",
// or "Callback" without arguments); `Callback<R(Args...)>` with a result is named
// "Func<Args..., R>". A callback is never empty and is bound to one of:
//   - a free function:              Callback<void()>(&OnEvent)
//   - an object and its method:     Callback<void(int)>(this, &ChildManager::OnValue)
//   - a lambda or other functor:    Callback<bool(int)>([](int v) { return v > 0; })
//
// Equality (used to remove a listener) is "same target object and same method": two
// callbacks of the same free function are equal, two callbacks of the same object and the
// same method are equal, and a functor callback is equal only to itself and its copies
// (copies share the functor, so a mutable lambda's state is shared between them).
template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    using Result = R;

    // Free function. Throws std::invalid_argument for a null pointer.
    Callback(R (*function)(Args...)) : target_(MakeFunction(function)) {}

    // Object and method (the object may be of a class derived from the method's class).
    // Throws std::invalid_argument for a null object or a null method.
    template <typename Object, typename Class>
    requires std::derived_from<Object, Class> Callback(Object* object, R (Class::*method)(Args...))
        : target_(MakeMethod<Class, R (Class::*)(Args...)>(object, method)) {}

    template <typename Object, typename Class>
    requires std::derived_from<std::remove_const_t<Object>, Class> Callback(Object* object,
                                                                            R (Class::*method)(Args...) const)
        : target_(MakeMethod<const Class, R (Class::*)(Args...) const>(object, method)) {}

    // Lambda or other functor, copied into the callback. Its result must convert to R (any
    // result is accepted, and dropped, when R is void).
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_function_v<std::remove_cvref_t<F>> && !std::is_member_pointer_v<std::remove_cvref_t<F>> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>) Callback(F&& functor)
        : target_(std::make_shared<FunctorTarget<std::remove_cvref_t<F>>>(std::forward<F>(functor))) {}

    // Copies share the bound target; a moved-from callback stays valid (moves copy).
    Callback(const Callback&) = default;
    Callback& operator=(const Callback&) = default;

    R operator()(Args... args) const { return target_->Invoke(std::forward<Args>(args)...); }
    R Invoke(Args... args) const { return target_->Invoke(std::forward<Args>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target_ == b.target_ || a.target_->Equals(*b.target_);
    }

    // The bound object of an object-and-method callback, otherwise nullptr.
    const void* Target() const { return target_->Object(); }

    static const CallbackType& Type() {
        static const CallbackType type{typeid(Callback), BuildTypeName()};
        return type;
    }

private:
    struct TargetBase {
        virtual ~TargetBase() = default;
        virtual R Invoke(Args&&... args) const = 0;
        virtual bool Equals(const TargetBase& other) const = 0;
        virtual const void* Object() const { return nullptr; }
    };

    struct FunctionTarget final : TargetBase {
        explicit FunctionTarget(R (*f)(Args...)) : function(f) {}
        R Invoke(Args&&... args) const override { return function(std::forward<Args>(args)...); }
        bool Equals(const TargetBase& other) const override {
            auto* same = dynamic_cast<const FunctionTarget*>(&other);
            return same != nullptr && same->function == function;
        }
        R (*function)(Args...);
    };

    template <typename Class, typename Method>
    struct MethodTarget final : TargetBase {
        MethodTarget(Class* o, Method m) : object(o), method(m) {}
        R Invoke(Args&&... args) const override { return (object->*method)(std::forward<Args>(args)...); }
        bool Equals(const TargetBase& other) const override {
            auto* same = dynamic_cast<const MethodTarget*>(&other);
            return same != nullptr && same->object == object && same->method == method;
        }
        const void* Object() const override { return object; }
        Class* object;
        Method method;
    };

    template <typename F>
    struct FunctorTarget final : TargetBase {
        template <typename G>
        explicit FunctorTarget(G&& f) : functor(std::forward<G>(f)) {}
        R Invoke(Args&&... args) const override {
            if constexpr (std::is_void_v<R>) {
                std::invoke(functor, std::forward<Args>(args)...);
            } else {
                return std::invoke(functor, std::forward<Args>(args)...);
            }
        }
        // A functor is identified by its own storage, which only copies share.
        bool Equals(const TargetBase& other) const override { return this == &other; }
        mutable F functor;
    };

    static std::shared_ptr<const TargetBase> MakeFunction(R (*function)(Args...)) {
        if (function == nullptr) {
            throw std::invalid_argument("Callback: null function");
        }
        return std::make_shared<FunctionTarget>(function);
    }

    template <typename Class, typename Method, typename Object>
    static std::shared_ptr<const TargetBase> MakeMethod(Object* object, Method method) {
        if (object == nullptr || method == nullptr) {
            throw std::invalid_argument("Callback: null object or method");
        }
        return std::make_shared<MethodTarget<Class, Method>>(static_cast<Class*>(object), method);
    }

    static std::string BuildTypeName() {
        std::string parts;
        ((parts += (parts.empty() ? "" : ", ") + TypeName<Args>::Get()), ...);
        if constexpr (std::is_void_v<R>) {
            return parts.empty() ? std::string("Callback") : "Callback<" + parts + ">";
        } else {
            return "Func<" + parts + (parts.empty() ? "" : ", ") + TypeName<R>::Get() + ">";
        }
    }

    std::shared_ptr<const TargetBase> target_;
};
