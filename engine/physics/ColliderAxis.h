#pragma once

namespace engine {

// The local axis along which a capsule or cylinder collider stands. Content files give it
// as a number: 0 = X, 1 = Y, 2 = Z.
enum class ColliderAxis : int { X = 0, Y = 1, Z = 2 };

}  // namespace engine
