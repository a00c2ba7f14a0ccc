/*
 * Keeps a tree of local poses and derives world poses from them when needed. Setters in world
 * space convert into the parent's space and end in the local setters, which store the value and
 * call MarkDirty to raise versions, notify watchers and flag the subtree. Recompute later combines
 * the parent's world pose with the local one and clears the flag. Reparent changes the links,
 * optionally rewrites the local pose to hold the world pose, and then informs the world and the
 * owning object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    // An axis scaled to nearly zero can't be inverted; it yields 0 instead of an infinity or NaN
    // that would spread through later poses.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// Bit for bit, so that writing the value already held is known as such (and -0 from +0
// is a change).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Writing the value already held changes nothing: no version, no dirty subtree.
void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    MarkDirty();
    if (positionWatcher_) positionWatcher_->LocalPositionWritten(*this);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized before the comparison because the stored value is: with the identity held,
    // writing w = 2 becomes w = 1 and counts as no change.
    const Quaternion n = glm::normalize(q);
    if (SameBits(localRotation_, n)) return;
    localRotation_ = n;
    MarkDirty();
}

void Transform::SetScale(const Vector3& s) {
    if (SameBits(scale_, s)) return;
    scale_ = s;
    MarkDirty();
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->PointToLocal(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPose(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::RotationFacing(direction, Vec3::up)); }

// Asks the parent for its world pose first, which may recompute further up the tree. With an
// unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12. Scale is combined
// per axis, so no shear is represented.
const Transform::WorldPose& Transform::Recompute() const {
    if (parent_) {
        const WorldPose& p = parent_->World();
        // Normalizing keeps rounding errors from building up down a deep tree.
        world_.rotation = glm::normalize(p.rotation * localRotation_);
        world_.scale = p.scale * scale_;
        world_.position = p.position + p.rotation * (p.scale * localPosition_);
    } else {
        world_ = {localPosition_, localRotation_, scale_};
    }
    dirty_ = false;
    return world_;
}

void Transform::SetWatcher(TransformWatcher* watcher, int cookie) {
    watcher_ = watcher;
    watcherCookie_ = watcher ? cookie : -1;
}

void Transform::MarkDirty() {
    ++version_;
    NotifyWatcher();
    // Only a dirty leaf can stop here. A dirty node with children still walks on, because each
    // descendant's version and watcher must learn of every change, not just the first since the
    // last recompute.
    if (dirty_ && children_.empty()) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

Vector3 Transform::PointToWorld(const Vector3& local) const {
    const WorldPose& w = World();
    return w.position + w.rotation * (w.scale * local);
}

Vector3 Transform::PointToLocal(const Vector3& worldPoint) const {
    const WorldPose& w = World();
    // Undoes PointToWorld in reverse order: translation, rotation, then scale.
    return SafeDivide(glm::inverse(w.rotation) * (worldPoint - w.position), w.scale);
}

// Scale is left out, so the direction keeps its length.
Vector3 Transform::DirectionToLocal(const Vector3& worldDir) const { return glm::inverse(rotation()) * worldDir; }

Matrix4 Transform::toWorldMatrix() const {
    const WorldPose& w = World();
    Matrix4 m = glm::mat4_cast(w.rotation);
    // Scaling the rotation's columns applies scale before rotation, matching PointToWorld.
    m[0] *= w.scale.x;
    m[1] *= w.scale.y;
    m[2] *= w.scale.z;
    m[3] = Vector4(w.position, 1.0f);
    return m;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the point: 180 degrees about y around x = 1 takes x = 3 to 1 - 2 = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    // Within about 1e-6 of the target there is no usable direction, and the rotation stays as it
    // is.
    if (glm::length2(dir) > 1e-12f) SetRotation(Quat::RotationFacing(dir, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::Reparent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Hanging a node beneath itself would close a loop, and the walks up and down the tree would
    // not end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // Taken before the links change, since afterwards World() would build on the new parent.
    WorldPose keep = World();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    owner_->world().NoteStructureChanged();
    owner_->world().OnParentChanged(*owner_, wasRoot);
    if (keepWorldPose) {
        if (newParent) {
            // The fields are written directly, so that the single MarkDirty below covers all
            // three. World x = 12 under an unrotated parent at 10 with scale 2 becomes local x =
            // 1.
            const WorldPose& p = newParent->World();
            localPosition_ = newParent->PointToLocal(keep.position);
            localRotation_ = glm::normalize(glm::inverse(p.rotation) * keep.rotation);
            scale_ = SafeDivide(keep.scale, p.scale);
        } else {
            localPosition_ = keep.position;
            localRotation_ = keep.rotation;
            scale_ = keep.scale;
        }
    }
    dirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    owner_->OnHierarchyActiveMaybeChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Erasing keeps the order of the remaining siblings, on which Find and siblingIndex depend.
    // The node must be in its parent's list.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

// Follows names separated by slashes, one level each; an empty path gives this transform. The
// first match among siblings is taken without backtracking, so with two children named "a", "a/b"
// searches only the first one not being destroyed.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : t->children_) {
            if (child->sceneObject().name() == name && !child->sceneObject().destroyPending()) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the node itself, so a transform counts as its own child; Reparent's loop check
    // covers that case too.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Collects indices from the node upwards, then reverses them: the first child of the third root
// gives {2, 0}. Compared lexicographically, such places sort in tree order, parents before their
// children.
std::vector<std::size_t> Transform::HierarchyPlace() const {
    std::vector<std::size_t> place;
    const Transform* t = this;
    for (; t->parent_; t = t->parent_) place.push_back(t->siblingIndex());
    const std::vector<SceneObject*>& roots = owner_->world().roots();
    // Looked up in the world's root list, because siblingIndex gives 0 for any root.
    place.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), t->owner_) - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace engine
