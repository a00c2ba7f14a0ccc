#pragma once

// The engine's math conventions, on GLM: Y is up, +Z is forward and +X is right; angles
// given to the engine are in degrees; Euler angles apply Z, then X, then Y (roll, pitch,
// yaw); quaternions rotate vectors as q * v.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

namespace Scalar {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float ClampUnit(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * ClampUnit(t); }
inline float InverseLerp(float a, float b, float v) { return a != b ? ClampUnit((v - a) / (b - a)) : 0.0f; }
inline float StepTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace Scalar

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::length2(v); }
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    return sq < Scalar::Epsilon ? v : v - normal * (glm::dot(v, normal) / sq);
}
// Unsigned angle between two directions in degrees.
inline float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(glm::length2(a) * glm::length2(b));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Scalar::Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Scalar::Rad2Deg;
}
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}
inline Vector3 StepTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return cur + d / dist * maxDelta;
}

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};  // w, x, y, z

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Scalar::Deg2Rad, Normalized(axis));
}
// Rotation by Euler angles in degrees: about Z, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Vec3::up) * AngleAxis(degrees.x, Vec3::right) * AngleAxis(degrees.z, Vec3::forward);
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), such that Euler(ToEuler(q)) == q.
Vector3 ToEuler(const Quaternion& q);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quaternion RotationFacing(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Scalar::ClampUnit(t));
}
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

}  // namespace engine
