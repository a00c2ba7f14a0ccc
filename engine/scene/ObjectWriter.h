#pragma once

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Writes an object tree in its content form (see ObjectReader), with instance ids as ids:
// for inspecting objects and for copying them.
class ObjectWriter {
public:
    // [out] refs: remembers every object the tree refers to, by instance id.
    static Json Write(const SceneObject& root, RefContext& refs);
    static Json Write(const SceneObject& root);
    // `component` is not changed; it is non-const only because visiting reads and writes
    // through one interface.
    static Json WriteFields(Component& component, RefContext& refs);
};

// Copies an object tree. References between objects of the tree point at the copies;
// references to outside objects stay as they are. Without a parent the copy takes the
// original's world position and rotation. The copy is created in the original's world,
// which owns it; the reference is valid until the copy is destroyed. Throws ContentError when
// a component's fields cannot be copied.
SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Clone(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);

}  // namespace engine
