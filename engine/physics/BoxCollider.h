#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box: `size` is the full edge length along each local axis, centred at `center` (local
// units, scaled with the object). Rays see the exact box; controller sweeps and overlap
// queries see its edges rounded by at most 0.04 units (Bullet's collision margin).
// Content fields: "isTrigger", "center" [x, y, z], "size" [x, y, z].
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : center_(center), size_(size) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;

    Vector3 center_{0};
    Vector3 size_{1};
};

}  // namespace engine
