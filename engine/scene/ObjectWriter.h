#pragma once

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Writes an object tree in its content form (see ObjectReader), with instance ids as ids:
// for inspecting objects and for copying them.
class ObjectWriter {
public:
    static Json Write(const SceneObject& root, RefContext& refs);
    static Json Write(const SceneObject& root);
    static Json WriteFields(Component& component, RefContext& refs);
};

// Copies an object tree. References between objects of the tree point at the copies;
// references to outside objects stay as they are. Without a parent the copy takes the
// original's world position and rotation.
SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Clone(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);

}  // namespace engine
