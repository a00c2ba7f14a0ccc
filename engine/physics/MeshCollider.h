#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

namespace detail {
struct TriangleMeshData;
}

// A static triangle mesh in local units: `vertices`, and `indices` three per triangle
// (counter-clockwise or clockwise alike: triangles are hit from both sides). A mesh is
// world geometry: it blocks rays, overlaps and controllers but takes no part in trigger
// events (neither as a trigger nor as what a trigger notices). Its bounding volume tree is
// built once per mesh; rescaling the object reuses it.
// Content fields: "isTrigger", "vertices" (array of [x, y, z]), "indices" (numbers).
// A mesh with no triangle or an index out of range logs an error and stays out of the world.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices);
    ~MeshCollider() override;

    // The collider's own mesh, valid until the next SetMesh or its destruction.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;
    bool Valid() const;

    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<detail::TriangleMeshData> data_;  // Bullet's copy and tree, built on first use
};

}  // namespace engine
