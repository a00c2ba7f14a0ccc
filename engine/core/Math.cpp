#include "engine/core/Math.h"

#include <glm/gtx/quaternion.hpp>

namespace engine::Quat {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; the pitch is read from the element -m[2][1].
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    sinX = Scalar::Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Scalar::Rad2Deg), Wrap360(y * Scalar::Rad2Deg), Wrap360(z * Scalar::Rad2Deg)};
}

Quaternion RotationFacing(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 forward = Normalized(forwardIn);
    if (glm::length2(forward) < 1e-10f) return identity;
    Vector3 right = glm::cross(upIn, forward);
    if (glm::length2(right) < 1e-10f) {
        // Up is parallel to forward: pick any perpendicular right.
        right = glm::cross(std::fabs(forward.y) < 0.99f ? Vec3::up : Vec3::forward, forward);
    }
    right = glm::normalize(right);
    Vector3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);  // columns: images of X, Y, Z
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Scalar::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::Quat
