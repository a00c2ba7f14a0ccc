/*
 * Turns a grid of height samples into a Bullet heightfield and answers height lookups on the same
 * grid. SetHeights and a reading Visit replace the samples, drop the shared copy and signal the
 * change; BuildShape makes a new copy when there is none and hands it out with the shape. Lookups
 * read the member samples directly, so they need no built shape.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/Heightfield.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

TerrainCollider::TerrainCollider() = default;

TerrainCollider::TerrainCollider(int width, int depth, float spacing, std::vector<float> heights)
    : width_(width), depth_(depth), spacing_(spacing), heights_(std::move(heights)) {}

TerrainCollider::~TerrainCollider() = default;

void TerrainCollider::SetHeights(int width, int depth, float spacing, std::vector<float> heights) {
    width_ = width;
    depth_ = depth;
    spacing_ = spacing;
    heights_ = std::move(heights);
    // Dropped before ShapeChanged, or BuildShape would find the old copy and reuse its samples.
    data_.reset();
    ShapeChanged();
}

bool TerrainCollider::Valid() const {
    // The size test comes last, so its casts see only values of at least 2. A NaN spacing fails
    // the comparison with 0, an infinite one fails isfinite.
    return width_ >= 2 && depth_ >= 2 && spacing_ > 0 && std::isfinite(spacing_) &&
           heights_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
}

float TerrainCollider::HeightAt(float localX, float localZ) const {
    if (!Valid()) return 0;
    float u = std::clamp(localX / spacing_, 0.0f, static_cast<float>(width_ - 1));
    float v = std::clamp(localZ / spacing_, 0.0f, static_cast<float>(depth_ - 1));
    // Capped at width_ - 2 so that i + 1 stays inside the grid: with width_ 3 and u = 2, i is 1
    // and fu is 1.
    int i = std::min(static_cast<int>(u), width_ - 2);
    int j = std::min(static_cast<int>(v), depth_ - 2);
    float fu = u - static_cast<float>(i);
    float fv = v - static_cast<float>(j);
    auto h = [&](int x, int z) { return heights_[static_cast<std::size_t>(z) * width_ + x]; };
    // The cell's diagonal runs from (i + 1, j) to (i, j + 1), as Bullet triangulates it.
    if (fu + fv <= 1.0f) return h(i, j) + (h(i + 1, j) - h(i, j)) * fu + (h(i, j + 1) - h(i, j)) * fv;
    // The far triangle is measured from its own corner (i + 1, j + 1). With height 4 there, 0 at
    // the other corners and fu = fv = 0.75, this gives 4 - 1 - 1 = 2.
    return h(i + 1, j + 1) + (h(i, j + 1) - h(i + 1, j + 1)) * (1 - fu) + (h(i + 1, j) - h(i + 1, j + 1)) * (1 - fv);
}

void TerrainCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("width", width_);
    v.Field("depth", depth_);
    v.Field("spacing", spacing_);
    v.Field("heights", heights_);
    if (v.reading()) {
        data_.reset();
        ShapeChanged();
    }
}

bool TerrainCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    if (!Valid()) {
        Debug::Error("TerrainCollider on \"" + sceneObject().name() + "\": " + std::to_string(width_) + " x " +
                     std::to_string(depth_) + " samples, spacing " + std::to_string(spacing_) + ", " +
                     std::to_string(heights_.size()) + " heights: not a valid heightfield");
        return false;
    }
    // Bullet's shape keeps a raw pointer to the samples, so it gets this copy rather than
    // heights_, which can be replaced. A rebuild for a new scale reuses it.
    if (!data_) {
        auto d = std::make_shared<detail::HeightfieldData>();
        d->heights = heights_;
        d->width = width_;
        d->depth = depth_;
        auto [lo, hi] = std::minmax_element(d->heights.begin(), d->heights.end());
        d->minHeight = *lo;
        d->maxHeight = *hi;
        data_ = std::move(d);
    }
    const detail::HeightfieldData& d = *data_;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(d.width, d.depth, d.heights.data(), d.minHeight,
                                                             d.maxHeight, 1, false);
    Vector3 s = glm::abs(scale);
    shape->setLocalScaling(btVector3(spacing_ * s.x, s.y, spacing_ * s.z));
    shape->buildAccelerator();
    // Bullet centres the heightfield on its bounding box; the collider's origin is the
    // grid's corner at height 0.
    out.offset.setOrigin(btVector3(0.5f * static_cast<float>(d.width - 1) * spacing_ * s.x,
                                   0.5f * (d.minHeight + d.maxHeight) * s.y,
                                   0.5f * static_cast<float>(d.depth - 1) * spacing_ * s.z));
    out.shape = std::move(shape);
    // Shares ownership, so the samples the shape points to survive a later data_.reset().
    out.data = data_;
    out.heightfield = data_.get();
    out.heightfieldCell = btVector3(spacing_ * s.x, s.y, spacing_ * s.z);
    return true;
}

}  // namespace engine
