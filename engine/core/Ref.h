#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code dereferences a Ref whose target is gone (or was never set).
class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Out of line, so that every dereference stays a test and a load.
[[noreturn]] void ThrowDeadReference(const char* typeName, bool wasSet);

// A reference to an object or component that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), liveness_(target ? target->liveness() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->alive ? ptr_ : nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        ptr_ = nullptr;
        liveness_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& Deref() const {
        T* p = get();
        if (!p) [[unlikely]]
            ThrowDeadReference(typeid(T).name(), ptr_ != nullptr);
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
