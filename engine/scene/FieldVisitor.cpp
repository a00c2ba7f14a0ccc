/*
 * Holds the JSON side of field reading and writing, kept out of the header's templates. Each
 * reader checks the JSON type before converting, so a mismatch ends in a ContentError naming the
 * place and not in a library exception. The writers produce shapes that the matching readers
 * accept: vectors, rotations and colours become plain number arrays, and an empty reference
 * becomes null.
 */
#include "engine/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Checks the length first, then each element; Fail throws, so the loop never runs on something
// other than an array of n entries.
void ExpectNumbers(const Json& j, std::size_t n, const std::string& place) {
    const auto fail = [&] { FieldVisitor::Fail(place, "expected an array of " + std::to_string(n) + " numbers"); };
    if (!j.is_array() || j.size() != n) fail();
    for (const auto& e : j) {
        if (!e.is_number()) fail();
    }
}

template <class V>
void ReadNumbers(const Json& j, V& value, const std::string& place) {
    // The vector type supplies the count, so a Vector3 accepts exactly three numbers.
    constexpr auto n = static_cast<std::size_t>(V::length());
    ExpectNumbers(j, n, place);
    for (std::size_t i = 0; i < n; ++i) value[static_cast<int>(i)] = j[i].get<float>();
}

template <class V>
void WriteNumbers(Json& j, const V& value) {
    j = Json::array();
    for (int i = 0; i < V::length(); ++i) j.push_back(value[i]);
}

}  // namespace

const Json* FieldVisitor::Find(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Indexing creates the member as null when it is absent, which gives the writer a slot to fill.
Json& FieldVisitor::Member(Json& object, const char* name) { return object[name]; }

void FieldVisitor::ReadValue(const Json& j, bool& value, const std::string& place) {
    if (!j.is_boolean()) Fail(place, "expected true or false");
    value = j.get<bool>();
}

void FieldVisitor::ReadValue(const Json& j, std::int64_t& value, const std::string& place) {
    // A value written as 3.0 is refused here, because the library stores it as a floating-point
    // number.
    if (!j.is_number_integer()) Fail(place, "expected a whole number");
    value = j.get<std::int64_t>();
}

void FieldVisitor::ReadValue(const Json& j, double& value, const std::string& place) {
    // Whole numbers pass too, so content may write 5 for a float field.
    if (!j.is_number()) Fail(place, "expected a number");
    value = j.get<double>();
}

void FieldVisitor::ReadValue(const Json& j, std::string& value, const std::string& place) {
    if (!j.is_string()) Fail(place, "expected a string");
    value = j.get<std::string>();
}

void FieldVisitor::ReadValue(const Json& j, Vector2& value, const std::string& place) { ReadNumbers(j, value, place); }
void FieldVisitor::ReadValue(const Json& j, Vector3& value, const std::string& place) { ReadNumbers(j, value, place); }
void FieldVisitor::ReadValue(const Json& j, Vector4& value, const std::string& place) { ReadNumbers(j, value, place); }

void FieldVisitor::ReadValue(const Json& j, Quaternion& value, const std::string& place) {
    // Three numbers are Euler angles in degrees; four are x, y, z, w.
    if (j.is_array() && j.size() == 3) {
        ExpectNumbers(j, 3, place);
        // The length picks the meaning: [0, 90, 0] is a turn of 90 degrees about y, while [0, 0,
        // 0, 1] is the identity quaternion.
        value = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    } else {
        ExpectNumbers(j, 4, place);
        // The constructor takes w first but content stores it last, hence index 3 in front.
        value = Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }
}

void FieldVisitor::ReadValue(const Json& j, Color& value, const std::string& place) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(place, "expected a colour [r, g, b] or [r, g, b, a]");
    // The length is already known to be 3 or 4, so this call only tests that the entries are
    // numbers.
    ExpectNumbers(j, j.size(), place);
    // Without a fourth number the colour is opaque: [1, 0, 0] reads as red with alpha 1.
    value = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

std::optional<std::int64_t> FieldVisitor::ReadId(const Json& j, const std::string& place) {
    // Null is a legal value that means no target, unlike a wrong type, which fails.
    if (j.is_null()) return std::nullopt;
    if (!j.is_number_integer()) Fail(place, "expected an object id or null");
    return j.get<std::int64_t>();
}

std::size_t FieldVisitor::ArraySize(const Json& j, const std::string& place) {
    if (!j.is_array()) Fail(place, "expected an array");
    return j.size();
}

const Json& FieldVisitor::Element(const Json& j, std::size_t index) { return j[index]; }

void FieldVisitor::ExpectObject(const Json& j, const std::string& place) {
    if (!j.is_object()) Fail(place, "expected an object");
}

void FieldVisitor::WriteValue(Json& j, bool value) { j = value; }
void FieldVisitor::WriteValue(Json& j, std::int64_t value) { j = value; }
void FieldVisitor::WriteValue(Json& j, std::uint64_t value) { j = value; }
void FieldVisitor::WriteValue(Json& j, double value) { j = value; }
void FieldVisitor::WriteValue(Json& j, const std::string& value) { j = value; }
void FieldVisitor::WriteValue(Json& j, const Vector2& value) { WriteNumbers(j, value); }
void FieldVisitor::WriteValue(Json& j, const Vector3& value) { WriteNumbers(j, value); }
void FieldVisitor::WriteValue(Json& j, const Vector4& value) { WriteNumbers(j, value); }
void FieldVisitor::WriteValue(Json& j, const Quaternion& value) {
    // Written as four numbers, x to w, so that reading back takes the quaternion branch and needs
    // no conversion through angles.
    j = Json::array({value.x, value.y, value.z, value.w});
}
void FieldVisitor::WriteValue(Json& j, const Color& value) { j = Json::array({value.r, value.g, value.b, value.a}); }
void FieldVisitor::WriteNull(Json& j) { j = nullptr; }
void FieldVisitor::MakeArray(Json& j) { j = Json::array(); }

Json& FieldVisitor::Append(Json& array) {
    // The new element starts as null. The returned reference holds only until the next append,
    // which may move the array's storage, so finish one element before adding another.
    array.push_back(Json());
    return array.back();
}

void FieldVisitor::MakeObject(Json& j) { j = Json::object(); }

}  // namespace engine
