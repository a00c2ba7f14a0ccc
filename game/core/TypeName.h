#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

// Readable names of types for messages (the messenger's callback type names).
// The argument types the game sends are spelled out; anything else falls back to the
// compiler's demangled name. Specialise TypeName<T> to give another type a short name.
template <typename T>
struct TypeName {
    static std::string Get() {
#if __has_include(<cxxabi.h>)
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        if (status == 0 && demangled) {
            return demangled.get();
        }
#endif
        return typeid(T).name();
    }
};

template <>
struct TypeName<void> {
    static std::string Get() { return "void"; }
};
template <>
struct TypeName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct TypeName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct TypeName<float> {
    static std::string Get() { return "float"; }
};
template <>
struct TypeName<double> {
    static std::string Get() { return "double"; }
};
template <>
struct TypeName<std::string> {
    static std::string Get() { return "std::string"; }
};

// Qualified and compound forms are spelled from their parts: "const std::string&".
template <typename T>
struct TypeName<const T> {
    static std::string Get() { return "const " + TypeName<T>::Get(); }
};
template <typename T>
struct TypeName<T&> {
    static std::string Get() { return TypeName<T>::Get() + "&"; }
};
template <typename T>
struct TypeName<T&&> {
    static std::string Get() { return TypeName<T>::Get() + "&&"; }
};
template <typename T>
struct TypeName<T*> {
    static std::string Get() { return TypeName<T>::Get() + "*"; }
};
