#pragma once

// Private to engine/physics: the Bullet shape of one collider, fitted to one world scale.

#include <memory>

#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct HeightfieldData;

// What a collider hands to the physics world: the shape its collision object uses, the
// offset of that shape from the object's pose (the collider's centre, a terrain's corner
// origin), and whatever the shape reads and must outlive it. Members are declared in
// dependency order so that the shape goes first when the holder is destroyed.
struct ColliderShape {
    std::shared_ptr<const void> data;         // heights or triangles the shapes read
    std::unique_ptr<btCollisionShape> inner;  // a wrapped shape (scaled triangle mesh)
    std::unique_ptr<btCollisionShape> shape;  // what the collision object uses
    btTransform offset = btTransform::getIdentity();
    bool upright = false;  // ignores the object's rotation (controllers)
    // Terrains: the heights (in `data`) and the cell size (x, height scale, z), for the
    // physics world's own ray walk; the grid's corner sits at -offset in shape space.
    const HeightfieldData* heightfield = nullptr;
    btVector3 heightfieldCell{1, 1, 1};

    void Reset() {
        shape.reset();
        inner.reset();
        data.reset();
        offset = btTransform::getIdentity();
        upright = false;
        heightfield = nullptr;
        heightfieldCell = btVector3(1, 1, 1);
    }
};

// Bullet's convex shapes keep a collision margin inside their extents and round their
// edges by it. Thin shapes get a margin small enough not to swallow them.
inline btScalar FittedMargin(btScalar smallestHalfExtent) {
    constexpr btScalar kDefaultMargin = 0.04f;
    btScalar m = smallestHalfExtent * 0.2f;
    return m < kDefaultMargin ? (m > 1e-5f ? m : 1e-5f) : kDefaultMargin;
}

}  // namespace engine::detail
