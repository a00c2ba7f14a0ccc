#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

namespace detail {
struct HeightfieldData;
}

// A heightfield: a grid of `width` x `depth` height samples `spacing` units apart. Sample
// (x, z) sits at local (x * spacing, heights[z * width + x], z * spacing): the object's
// position is the grid's corner, the grid extends along +X (width) and +Z (depth), and
// heights are local units added to the object's height. Each cell is split into two
// triangles along the diagonal from sample (x + 1, z) to sample (x, z + 1). The object's
// rotation and scale apply (scaling rebuilds the shape's scaling, not its data).
// Rays hit the surface from either side. A terrain is world geometry: it takes no part in
// trigger events (neither as a trigger nor as what a trigger notices).
//
// Content fields: "isTrigger", "width" and "depth" (samples, at least 2 each), "spacing"
// (units, > 0), "heights" (width x depth numbers, rows of constant z one after another).
// A terrain whose fields do not fit together logs an error and stays out of the world.
class TerrainCollider final : public Collider {
public:
    TerrainCollider();
    TerrainCollider(int width, int depth, float spacing, std::vector<float> heights);
    ~TerrainCollider() override;

    int width() const { return width_; }
    int depth() const { return depth_; }
    float spacing() const { return spacing_; }
    // The collider's own samples, valid until the next SetHeights or its destruction.
    const std::vector<float>& heights() const { return heights_; }
    // Replaces the whole grid; `heights` has width x depth samples, row by row of z.
    void SetHeights(int width, int depth, float spacing, std::vector<float> heights);

    // The surface height, in local units, above local (x, z) on the triangulated grid;
    // clamped to the grid's edge outside it. 0 for an invalid grid.
    float HeightAt(float localX, float localZ) const;

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;
    bool Valid() const;

    int width_ = 0;
    int depth_ = 0;
    float spacing_ = 1.0f;
    std::vector<float> heights_;
    std::shared_ptr<detail::HeightfieldData> data_;  // Bullet's copy, built on first use
};

}  // namespace engine
