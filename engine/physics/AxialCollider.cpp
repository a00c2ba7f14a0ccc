/*
 * Stores the measurements of an axis-aligned round collider as given, without clamping, and calls
 * ShapeChanged after each change.
 */
#include "engine/physics/AxialCollider.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void AxialCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void AxialCollider::SetDirection(ColliderAxis direction) {
    direction_ = direction;
    ShapeChanged();
}

void AxialCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
    // Reading writes the fields directly, past the setters, so the shape is refreshed once here;
    // writing changes nothing.
    if (v.reading()) ShapeChanged();
}

}  // namespace engine
