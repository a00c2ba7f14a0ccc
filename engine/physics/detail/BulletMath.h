#pragma once

// Private to engine/physics: conversions between the engine's math types and Bullet's.
// Bullet is built in single precision on Debian, so the conversions are plain copies.
// Both libraries use Hamilton quaternions that rotate vectors as q * v; the engine's
// axis conventions (Y up, +Z forward) pass through unchanged.

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine::detail
