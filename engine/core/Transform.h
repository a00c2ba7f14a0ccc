#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform;

// The owner of a transform's local position beside the code that writes it (an interface
// layout), told when a new local position is written.
class LocalPositionWatcher {
public:
    virtual void LocalPositionWritten(Transform& transform) = 0;

protected:
    ~LocalPositionWatcher() = default;
};

// An engine module that keeps a copy of a transform's world pose (the physics world) and
// would rather be told of changes than compare every transform every frame.
class TransformWatcher {
public:
    // The world pose of `transform` may have changed, or its object's layer did. Called
    // once per change (often several times a step for a moving object).
    virtual void TransformChanged(Transform& transform, int cookie) = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object relative to its parent. World values are
// cached and recomputed on demand after the transform or one of its parents changes.
// The transform is part of its object: the returned object, parent, child and root
// references and pointers stay valid until that object is destroyed; the parent and
// children change with every Reparent.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& scale() const { return scale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetScale(const Vector3& s);
    Vector3 localEuler() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEuler(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 position() const { return World().position; }
    Quaternion rotation() const { return World().rotation; }
    Vector3 worldScale() const { return World().scale; }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPose(const Vector3& p, const Quaternion& q);
    Vector3 euler() const { return Quat::ToEuler(rotation()); }
    void SetEuler(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    // Turns the object so that its forward axis is `direction`.
    void SetForward(const Vector3& direction);

    Vector3 PointToWorld(const Vector3& local) const;
    Vector3 PointToLocal(const Vector3& world) const;
    Vector3 DirectionToWorld(const Vector3& local) const { return rotation() * local; }
    Vector3 DirectionToLocal(const Vector3& world) const;
    Matrix4 toWorldMatrix() const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = Vec3::up);

    // Changes whenever the world pose may have changed (this transform's or a parent's
    // values), so that engine modules can skip objects that did not move.
    std::uint64_t version() const { return version_; }
    // At most one watcher; `cookie` is passed back to it. Null stops watching. The watcher is
    // not owned: it must stop watching (or outlive the transform).
    void SetWatcher(TransformWatcher* watcher, int cookie = -1);
    TransformWatcher* watcher() const { return watcher_; }
    int watcherCookie() const { return watcherCookie_; }
    // At most one, apart from the watcher above; not owned: it must stop watching (or
    // outlive the transform). Null stops watching.
    void SetPositionWatcher(LocalPositionWatcher* watcher) { positionWatcher_ = watcher; }
    LocalPositionWatcher* positionWatcher() const { return positionWatcher_; }
    // Tells the watcher that something it copies changed without the pose changing.
    void NotifyWatcher() {
        if (watcher_) watcher_->TransformChanged(*this, watcherCookie_);
    }

    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves this transform under `parent` (null: to the root). With `keepWorldPose` the
    // world position, rotation and scale are kept; otherwise the local values are.
    void Reparent(Transform* parent, bool keepWorldPose = true);
    std::size_t childTotal() const { return children_.size(); }
    // Throws std::out_of_range for an index not below childTotal().
    Transform& ChildAt(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& other) const;
    std::size_t siblingIndex() const;
    // Where a walk of the world meets this object: the root's index among the world's roots,
    // then the sibling index at each level down. Earlier places compare less.
    std::vector<std::size_t> HierarchyPlace() const;

private:
    friend class SceneObject;
    friend class World;

    struct WorldPose {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
    };
    // The cached pose while nothing above moved; worked out again (up the parents that
    // moved) otherwise. Inline, as most reads find it clean.
    const WorldPose& World() const { return dirty_ ? Recompute() : world_; }
    const WorldPose& Recompute() const;
    void MarkDirty();
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 scale_{1};
    mutable WorldPose world_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    TransformWatcher* watcher_ = nullptr;
    int watcherCookie_ = -1;
    LocalPositionWatcher* positionWatcher_ = nullptr;
};

}  // namespace engine
