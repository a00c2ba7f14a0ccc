/*
 * Maps C++ fields to and from JSON through one Visit method per type. Field looks up or creates
 * the named member and passes it to Read or Write, which pick an encoding from the field's type at
 * compile time. Vectors recurse per element, and structs with their own Visit get a nested visitor
 * on the sub-object that shares the same RefContext. References are read as ids and handed to that
 * context with a callback that fills the field, so fields must stay at their addresses until it
 * has run.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/RefContext.h"

namespace engine {

using Json = nlohmann::json;

class FieldVisitor;

// Tested last in Read and Write, so a type with an encoding of its own never gets here.
// FieldVisitor is declared ahead because the concept names it.
template <class T>
concept Visitable = requires(T& t, FieldVisitor& v) {
    t.Visit(v);
};

// Visits the tunable fields of a component (or a nested struct) to read them from content,
// write them out (inspection, copying), or both in turn. A component lists each field once:
//     void Visit(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }
// Reading leaves fields absent from the content at their defaults. A value of the wrong type
// or out of range throws ContentError naming the place. The visitor keeps references to
// `object` and `refs`, which must outlive it.
class FieldVisitor {
public:
    enum class Mode { Read, Write };

    FieldVisitor(Mode mode, Json& object, RefContext& refs, std::string place)
        : mode_(mode), object_(object), refs_(refs), place_(std::move(place)) {}

    bool reading() const { return mode_ == Mode::Read; }
    const std::set<std::string>& visited() const { return visited_; }
    const std::string& place() const { return place_; }

    // Reading, `value` is [out]: set from the content when the content has the field, left
    // alone otherwise. Writing, it is only read.
    template <class T>
    void Field(const char* name, T& value) {
        // Recorded before the lookup, so names the content lacks are included too. A nested
        // visitor has its own set; this one gets only the outer field's name.
        visited_.insert(name);
        if (reading()) {
            // The place grows on the way down: from "a.json", the field "floats", its element 2
            // and that element's "value" give "a.json.floats[2].value".
            if (const Json* member = Find(object_, name)) Read(*member, value, place_ + "." + name);
        } else {
            Write(Member(object_, name), value);
        }
    }

    [[noreturn]] static void Fail(const std::string& place, const std::string& message) {
        throw ContentError(place + ": " + message);
    }

private:
    template <class T>
    void Read(const Json& j, T& value, const std::string& place);
    template <class T>
    void Write(Json& j, const T& value);

    // The JSON work, out of line so that this header needs only the library's declarations.
    static const Json* Find(const Json& object, const char* name);
    static Json& Member(Json& object, const char* name);
    static void ReadValue(const Json& j, bool& value, const std::string& place);
    // Integers of every width, and enums over them, are read through this overload; Read then
    // checks the range of the target type.
    static void ReadValue(const Json& j, std::int64_t& value, const std::string& place);
    static void ReadValue(const Json& j, double& value, const std::string& place);
    static void ReadValue(const Json& j, std::string& value, const std::string& place);
    static void ReadValue(const Json& j, Vector2& value, const std::string& place);
    static void ReadValue(const Json& j, Vector3& value, const std::string& place);
    static void ReadValue(const Json& j, Vector4& value, const std::string& place);
    static void ReadValue(const Json& j, Quaternion& value, const std::string& place);
    static void ReadValue(const Json& j, Color& value, const std::string& place);
    // An object id, or nothing for null.
    static std::optional<std::int64_t> ReadId(const Json& j, const std::string& place);
    static std::size_t ArraySize(const Json& j, const std::string& place);
    static const Json& Element(const Json& j, std::size_t index);
    static void ExpectObject(const Json& j, const std::string& place);
    static void WriteValue(Json& j, bool value);
    static void WriteValue(Json& j, std::int64_t value);
    // Separate from the signed overload so that unsigned values above the int64 maximum are not
    // turned negative when written.
    static void WriteValue(Json& j, std::uint64_t value);
    static void WriteValue(Json& j, double value);
    static void WriteValue(Json& j, const std::string& value);
    static void WriteValue(Json& j, const Vector2& value);
    static void WriteValue(Json& j, const Vector3& value);
    static void WriteValue(Json& j, const Vector4& value);
    static void WriteValue(Json& j, const Quaternion& value);
    static void WriteValue(Json& j, const Color& value);
    static void WriteNull(Json& j);
    static void MakeArray(Json& j);
    static Json& Append(Json& array);
    static void MakeObject(Json& j);

    Mode mode_;
    Json& object_;
    // Shared with nested visitors, so references at any depth end up in one context.
    RefContext& refs_;
    std::string place_;
    std::set<std::string> visited_;
};

// These traits let Read and Write recognise Ref and std::vector fields whatever their element
// type.
template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The order of the branches counts: bool is also an integral type, so it must be caught before the
// integer branch.
template <class T>
void FieldVisitor::Read(const Json& j, T& value, const std::string& place) {
    if constexpr (std::is_same_v<T, bool>) {
        ReadValue(j, value, place);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t v = 0;
        ReadValue(j, v, place);
        // For a uint8_t, -1 fails the first test and 300 the second. The upper bound is compared
        // unsigned because the uint64_t maximum does not fit int64_t; the v > 0 guard keeps
        // negative numbers from turning huge in that cast.
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            Fail(place, "number out of range");
        }
        value = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        ReadValue(j, v, place);
        value = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        // Goes through the underlying type, so its range check applies to enums as well.
        Read(j, raw, place);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        ReadValue(j, value, place);
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.get())>;
        const std::optional<std::int64_t> id = ReadId(j, place);
        // A null id clears the reference at once, with nothing deferred.
        if (!id) {
            value.reset();
            return;
        }
        // The callback holds the field's address, not a copy, so the object or vector that
        // contains it must not move or be destroyed before the callback runs. It returns whether
        // the object fitted the field; a null object fails every cast and gives false.
        refs_.Defer(
            *id,
            [&value](Object* o) {
                if (auto* t = dynamic_cast<Target*>(o)) {
                    value = Ref<Target>(t);
                    return true;
                }
                if constexpr (std::is_base_of_v<Component, Target>) {
                    // An object id stands for the first component of the field's type on it.
                    if (auto* go = dynamic_cast<SceneObject*>(o)) {
                        if (auto* c = go->FindComponent<Target>()) {
                            value = Ref<Target>(c);
                            return true;
                        }
                    }
                }
                // The reverse case: the id of a component given for an object field stands for the
                // object it sits on. The branch is compiled for that field type alone, since the
                // assignment would not compile for others.
                if constexpr (std::is_same_v<Target, SceneObject>) {
                    if (auto* c = dynamic_cast<Component*>(o)) {
                        value = Ref<Target>(&c->sceneObject());
                        return true;
                    }
                }
                return false;
            },
            place);
    } else if constexpr (IsVector<T>::value) {
        const std::size_t n = ArraySize(j, place);
        // Clearing first makes every element start from its defaults. Otherwise an old element
        // with value 5 would keep it when the new entry has no "value".
        value.clear();
        // Sized once before any element is read: growing during the loop could move elements whose
        // addresses deferred callbacks already hold.
        value.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string at = place + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool element = false;  // std::vector<bool> has no addressable elements
                Read(Element(j, i), element, at);
                value[i] = element;
            } else {
                Read(Element(j, i), value[i], at);  // in place: references resolve into the element
            }
        }
    } else if constexpr (Visitable<T>) {
        ExpectObject(j, place);
        // The constructor takes a mutable Json because writing needs one; in Read mode Field only
        // looks members up, so the const content stays unchanged.
        FieldVisitor nested(Mode::Read, const_cast<Json&>(j), refs_, place);
        value.Visit(nested);
    } else {
        // The condition depends on T, so it fails only when an unsupported type is actually used,
        // not when the template is parsed.
        static_assert(sizeof(T) == 0, "no content encoding for this field type");
    }
}

// Mirrors Read branch by branch, so what is written for a field has the form Read expects. Numbers
// are widened to int64, uint64 or double, which keeps the WriteValue overloads few.
template <class T>
void FieldVisitor::Write(Json& j, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                  std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                  std::is_same_v<T, Color>) {
        WriteValue(j, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteValue(j, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        WriteValue(j, static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteValue(j, static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        Write(j, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsRef<T>::value) {
        if (auto* target = value.get()) {
            // Writes the id the context gives the target, the counterpart of the id that Read
            // defers.
            WriteValue(j, static_cast<std::int64_t>(refs_.IdOf(*target)));
        } else {
            WriteNull(j);
        }
    } else if constexpr (IsVector<T>::value) {
        MakeArray(j);
        // Iterating a std::vector<bool> may yield a proxy instead of a bool; the cast hands Write
        // the real element type, as a proxy has no encoding.
        for (const auto& e : value) Write(Append(j), static_cast<const typename T::value_type&>(e));
    } else if constexpr (Visitable<T>) {
        MakeObject(j);
        FieldVisitor nested(Mode::Write, j, refs_, place_);
        // Visit is non-const because it serves both modes; in Write mode Field only reads the
        // values passed to it.
        const_cast<T&>(value).Visit(nested);
    } else {
        static_assert(sizeof(T) == 0, "no content encoding for this field type");
    }
}

}  // namespace engine
