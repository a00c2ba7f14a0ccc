/*
 * Turns a list of vertices and indices into a static Bullet mesh shape. The first BuildShape after
 * a change checks the lists, copies them and builds a tree over the copy; later builds only wrap
 * that tree in a new scaled shape. SetMesh and a reading Visit drop the collider's hold on the
 * copy and then announce the change, so bad lists are noticed at the next build, not when they are
 * set.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace detail {

// Bullet reads the triangles in place: this copy and its tree stay alive as long as any
// shape uses them.
struct TriangleMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    ~TriangleMeshData() {
        tree.reset();  // before the mesh it reads
        mesh.reset();
    }
};

}  // namespace detail

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Must come before ShapeChanged: BuildShape reuses data_ whenever it is set and would keep the
    // old triangles.
    data_.reset();
    ShapeChanged();
}

bool MeshCollider::Valid() const {
    // Seven indices fail, as 7 % 3 is 1; six make two triangles.
    if (indices_.size() < 3 || indices_.size() % 3 != 0) return false;
    for (int i : indices_) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size()) return false;
    }
    return true;
}

void MeshCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("vertices", vertices_);
    v.Field("indices", indices_);
    if (v.reading()) {
        data_.reset();
        ShapeChanged();
    }
}

bool MeshCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    if (!data_) {
        if (!Valid()) {
            Debug::Error("MeshCollider on \"" + sceneObject().name() + "\": " + std::to_string(vertices_.size()) +
                         " vertices, " + std::to_string(indices_.size()) +
                         " indices: needs whole triangles with indices in range");
            return false;
        }
        auto d = std::make_shared<detail::TriangleMeshData>();
        d->vertices = vertices_;
        d->indices = indices_;
        static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read as packed floats");
        // Bullet keeps these pointers, so they point into d's own vectors, not into vertices_ and
        // indices_, which SetMesh may replace while a shape still uses the tree.
        d->mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(d->indices.size() / 3), d->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(d->vertices.size()), reinterpret_cast<btScalar*>(d->vertices.data()),
            static_cast<int>(sizeof(Vector3)));
        d->tree = std::make_unique<btBvhTriangleMeshShape>(d->mesh.get(), true);
        data_ = std::move(d);
    }
    // The scale is applied here, so the tree stays in unscaled local units.
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(data_->tree.get(), detail::ToBt(scale));
    out.data = data_;
    return true;
}

}  // namespace engine
