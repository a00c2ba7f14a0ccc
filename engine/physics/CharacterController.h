#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/MoveContacts.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace detail {
struct ControllerSweep;
}

// A capsule moved by displacements with collision, for characters. The capsule always
// stands upright along the world's Y axis whatever the object's rotation (a squirrel
// tilted onto a trunk keeps an upright capsule); `center` is an offset in world axes,
// scaled by the object's scale, from the object's position to the capsule's centre.
// `height` is the capsule's full length including both caps.
//
// Move(displacement) sweeps the capsule in three passes, as kinematic character controllers
// commonly do (Bullet convex casts against convex colliders; an exact capsule sweep
// against the triangles of terrains and meshes):
//   1. up: the upward part of the displacement, plus `stepOffset` when the controller
//      stood on the ground and moves sideways (to climb steps);
//   2. sides: the horizontal part, collide-and-slide: on a hit the rest of the motion is
//      projected onto the surface; surfaces steeper than `slopeLimit` act as vertical
//      walls, so the controller cannot walk up them;
//   3. down: the downward part plus the step lift taken in pass 1; the capsule stops on
//      the first surface facing upwards (it does not slide down steep slopes by
//      itself) and slides along walls. A step that would end on a
//      surface steeper than the slope limit, or higher than stepOffset above the ground it
//      left, is undone and the move retried without stepping.
// The capsule keeps `skinWidth` units from surfaces (it rests that high above the ground,
// plus up to 3 mm). Triggers, colliders on layers the collision matrix separates from
// the controller's layer, and colliders of the controller's own object and its children
// do not block it. When the object was moved by other means since the last Move (or it
// never moved), Move first pushes the capsule out of anything it overlaps.
//
// The controller is a collider too: it blocks rays, overlaps and other controllers, and
// entering a trigger volume reports enter, stay and exit like any collider. It is never a
// trigger itself (its isTrigger flag is ignored).
//
// Content fields: "center", "radius", "height", "slopeLimit" (degrees), "stepOffset",
// "skinWidth", "minMoveDistance" (units). The references velocity() and center() return
// point into the controller and stay valid while it lives.
class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    // Moves by `displacement` (world units, world axes) and writes the new position to
    // the object's transform. Returns where the capsule touched something. A displacement
    // shorter than minMoveDistance does nothing and returns None (onGround keeps its
    // value). Does nothing while the controller is not in the physics world.
    MoveContacts Move(const Vector3& displacement);

    // The ground (MoveContacts::Below) was touched during the last Move.
    bool onGround() const { return HasFlag(collisionFlags_, MoveContacts::Below); }
    MoveContacts moveContacts() const { return collisionFlags_; }
    // The motion actually made during the current step (all Moves of one fixed step, or of
    // one frame outside fixed steps) divided by its length, in units per second.
    const Vector3& velocity() const { return velocity_; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) { minMoveDistance_ = distance < 0 ? 0 : distance; }

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;

    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;

    MoveContacts collisionFlags_ = MoveContacts::None;
    Vector3 velocity_{0};
    Vector3 stepStartPosition_{0};  // object position before the first Move of this step
    std::int64_t stepId_ = -1;      // which step stepStartPosition_ belongs to
    Vector3 lastPosition_{0};       // object position the last Move wrote
    bool hasLastPosition_ = false;
    std::unique_ptr<detail::ControllerSweep> sweep_;
};

}  // namespace engine
