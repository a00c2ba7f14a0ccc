#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/RefContext.h"

namespace engine {

using Json = nlohmann::json;

class FieldVisitor;

template <class T>
concept Visitable = requires(T& t, FieldVisitor& v) { t.Visit(v); };

// Visits the tunable fields of a component (or a nested struct) to read them from content,
// write them out (inspection, copying), or both in turn. A component lists each field once:
//     void Visit(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }
// Reading leaves fields absent from the content at their defaults. Errors name the place.
class FieldVisitor {
public:
    enum class Mode { Read, Write };

    FieldVisitor(Mode mode, Json& object, RefContext& refs, std::string place)
        : mode_(mode), object_(object), refs_(refs), place_(std::move(place)) {}

    bool reading() const { return mode_ == Mode::Read; }
    const std::set<std::string>& visited() const { return visited_; }
    const std::string& place() const { return place_; }

    template <class T>
    void Field(const char* name, T& value) {
        visited_.insert(name);
        if (reading()) {
            auto it = object_.find(name);
            if (it != object_.end()) Read(*it, value, place_ + "." + name);
        } else {
            Write(object_[name], value);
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

    static void ExpectNumbers(const Json& j, std::size_t n, const std::string& place);

    Mode mode_;
    Json& object_;
    RefContext& refs_;
    std::string place_;
    std::set<std::string> visited_;
};

template <class>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

inline void FieldVisitor::ExpectNumbers(const Json& j, std::size_t n, const std::string& place) {
    if (!j.is_array() || j.size() != n) Fail(place, "expected an array of " + std::to_string(n) + " numbers");
    for (const auto& e : j) {
        if (!e.is_number()) Fail(place, "expected an array of " + std::to_string(n) + " numbers");
    }
}

template <class T>
void FieldVisitor::Read(const Json& j, T& value, const std::string& place) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(place, "expected true or false");
        value = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) Fail(place, "expected a whole number");
        auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            Fail(place, "number out of range");
        }
        value = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(place, "expected a number");
        value = j.get<T>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(j, raw, place);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(place, "expected a string");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4>) {
        constexpr auto n = static_cast<std::size_t>(T::length());
        ExpectNumbers(j, n, place);
        for (std::size_t i = 0; i < n; ++i) value[static_cast<int>(i)] = j[i].get<float>();
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Three numbers are Euler angles in degrees; four are x, y, z, w.
        if (j.is_array() && j.size() == 3) {
            ExpectNumbers(j, 3, place);
            value = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        } else {
            ExpectNumbers(j, 4, place);
            value = Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(place, "expected a colour [r, g, b] or [r, g, b, a]");
        ExpectNumbers(j, j.size(), place);
        value = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.get())>;
        if (j.is_null()) {
            value.reset();
            return;
        }
        if (!j.is_number_integer()) Fail(place, "expected an object id or null");
        refs_.Defer(j.get<std::int64_t>(), [&value](Object* o) {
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
            if constexpr (std::is_same_v<Target, SceneObject>) {
                if (auto* c = dynamic_cast<Component*>(o)) {
                    value = Ref<Target>(&c->sceneObject());
                    return true;
                }
            }
            return false;
        }, place);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(place, "expected an array");
        value.clear();
        value.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string at = place + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool element = false;  // std::vector<bool> has no addressable elements
                Read(j[i], element, at);
                value[i] = element;
            } else {
                Read(j[i], value[i], at);  // in place: references resolve into the element
            }
        }
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) Fail(place, "expected an object");
        FieldVisitor nested(Mode::Read, const_cast<Json&>(j), refs_, place);
        value.Visit(nested);
    } else {
        static_assert(sizeof(T) == 0, "no content encoding for this field type");
    }
}

template <class T>
void FieldVisitor::Write(Json& j, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4>) {
        j = Json::array();
        for (int i = 0; i < T::length(); ++i) j.push_back(value[i]);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        j = Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        j = Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (IsRef<T>::value) {
        if (auto* target = value.get()) {
            j = refs_.IdOf(*target);
        } else {
            j = nullptr;
        }
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (const auto& e : value) {
            Json item;
            Write(item, static_cast<const typename T::value_type&>(e));
            j.push_back(std::move(item));
        }
    } else if constexpr (Visitable<T>) {
        j = Json::object();
        FieldVisitor nested(Mode::Write, j, refs_, place_);
        const_cast<T&>(value).Visit(nested);
    } else {
        static_assert(sizeof(T) == 0, "no content encoding for this field type");
    }
}

}  // namespace engine
