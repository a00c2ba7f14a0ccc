/*
 * Turns a requested displacement into a motion that solid colliders allow, and records the
 * contacts and velocity it led to. CharacterController::Move sizes a sweep capsule from the scaled
 * fields and hands it to a short-lived Mover, which pushes it out of overlaps if needed and then
 * runs the up, side and down passes. Each pass casts the capsule through the broadphase with
 * SweepTraversal, and one ControllerFilter decides for sweeps, rays and overlap tests alike what
 * can block. The grounded flag of one Move decides whether the next may climb steps, so the order
 * of calls matters. Positions inside Mover are capsule centres, not object positions.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/CapsuleSweep.h"
#include "engine/physics/detail/Heightfield.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace detail {

// The controller's sweep shape: its capsule inflated by the skin width.
struct ControllerSweep {
    // Null until the first Move, which builds it; later Moves replace it only when one of the two
    // sizes below differs.
    std::unique_ptr<btCapsuleShape> shape;
    btCollisionObject probe;  // carries the shape for overlap recovery
    float radius = -1;        // inflated radius the shape was built for
    float cylinder = -1;      // length between the caps
};

namespace {

constexpr float kContactOffset = 0.002f;  // kept from a surface after a hit, beyond the skin
constexpr int kMaxSlides = 4;             // hits handled per pass
constexpr int kMaxRecoveryIterations = 4;
constexpr float kFloorY = 1e-3f;  // normals with more up than this face upwards
const Vector3 kUp{0, 1, 0};

// What blocks a controller: solid colliders outside its own hierarchy, on layers that
// collide with its own, that are not being destroyed.
struct ControllerFilter {
    const PhysicsWorldImpl* impl;
    const btCollisionObject* self;
    const Transform* root;
    int layer;

    bool Accept(const btCollisionObject* o) const {
        if (o == self) return false;
        const Collider* c = ColliderOf(o);
        // An object without a Collider behind it never blocks. This test has to come before the
        // ones below, which all dereference the collider.
        if (!c || PhysicsWorldImpl::IsTrigger(*c)) return false;
        if (!impl->Collide(layer, c->sceneObject().layer())) return false;
        if (!IsLive(*c)) return false;
        return !c->transform().IsChildOf(*root);
    }
};

// The first thing the controller's capsule meets along a motion: the broadphase walked
// along the swept box; convex colliders by Bullet's convex cast, the triangles of terrains
// and meshes by the exact capsule sweep.
class SweepTraversal final : public btBroadphaseRayCallback {
public:
    SweepTraversal(const btConvexShape& shape, const SweptCapsule& capsule, const btVector3& from, const btVector3& to,
                   const ControllerFilter& filter)
        : shape_(shape),
          capsule_(capsule),
          from_(btQuaternion::getIdentity(), from),
          to_(btQuaternion::getIdentity(), to),
          motion_(to - from),
          filter_(filter),
          convex_(from, to) {}

    // Returning true keeps the walk going. Boxes are not taken as a final order of hits, so every
    // accepted object is tested and the smallest fraction wins.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.Accept(object)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isConcave()) {
            SweepTriangles(*object, static_cast<const btConcaveShape&>(*shape));
        } else if (shape->isConvex()) {
            // Starting the cast from the best fraction so far makes Bullet drop anything farther
            // away, so the callback's normal and point change only for a nearer hit.
            convex_.m_closestHitFraction = fraction_;
            btCollisionWorld::objectQuerySingle(&shape_, from_, to_, object, shape, object->getWorldTransform(),
                                                convex_, 0);
            if (convex_.m_closestHitFraction < fraction_) {
                fraction_ = convex_.m_closestHitFraction;
                normal_ = convex_.m_hitNormalWorld;
                point_ = convex_.m_hitPointWorld;
                object_ = object;
            }
        }
        return true;
    }

    bool hit() const { return object_ != nullptr; }
    btScalar fraction() const { return fraction_; }
    const btVector3& normal() const { return normal_; }
    const btVector3& point() const { return point_; }

private:
    struct Triangles final : btTriangleCallback {
        SweptCapsule capsule;
        btVector3 motion;
        // Both the limit passed to the sweep and the nearest hit so far; it starts at the
        // traversal's fraction, so triangles behind an earlier hit are rejected.
        btScalar best;
        bool found = false;
        TriangleHit hit;
        void processTriangle(btVector3* triangle, int, int) override {
            TriangleHit h;
            if (SweepCapsuleTriangle(capsule, motion, triangle, best, h) && (!found || h.fraction < best)) {
                best = h.fraction;
                hit = h;
                found = true;
            }
        }
    };

    void SweepTriangles(const btCollisionObject& object, const btConcaveShape& shape) {
        // The sweep runs in the collider's own space, which spares transforming each triangle. The
        // pose is a rotation and a translation, so lengths and fractions stay the same and can be
        // compared with hits on other objects. A rotated collider sees a tilted capsule, which is
        // why its two end points are transformed rather than a half height.
        const btTransform& pose = object.getWorldTransform();
        btTransform inverse = pose.inverse();
        Triangles cb;
        cb.capsule = {inverse(capsule_.a), inverse(capsule_.b), capsule_.radius};
        cb.motion = inverse.getBasis() * motion_;
        cb.best = fraction_;
        if (const ColliderShape& cs = PhysicsWorldImpl::BodyOf(*ColliderOf(&object)).shape; cs.heightfield) {
            // Terrains: the cells under the swept box, straight from the heights.
            cb.found = SweepCapsuleHeightfield(*cs.heightfield, shape.getLocalScaling(), cb.capsule, cb.motion, cb.best,
                                               cb.hit);
        } else {
            // The capsule's axis sweeps a parallelogram; the box around its four corners, grown by
            // the radius, holds the whole motion, so no triangle it could touch is left out.
            btVector3 lo = cb.capsule.a, hi = cb.capsule.a;
            for (const btVector3& p : {cb.capsule.b, cb.capsule.a + cb.motion, cb.capsule.b + cb.motion}) {
                lo.setMin(p);
                hi.setMax(p);
            }
            btVector3 r(capsule_.radius, capsule_.radius, capsule_.radius);
            shape.processAllTriangles(&cb, lo - r, hi + r);
        }
        // The second condition accepts a first hit at fraction 1, where the capsule touches only
        // at the very end of the motion.
        if (cb.found && (cb.hit.fraction < fraction_ || !object_)) {
            fraction_ = cb.hit.fraction;
            normal_ = pose.getBasis() * cb.hit.normal;
            point_ = pose(cb.hit.point);
            object_ = &object;
        }
    }

    const btConvexShape& shape_;
    SweptCapsule capsule_;
    btTransform from_, to_;
    btVector3 motion_;
    ControllerFilter filter_;
    btCollisionWorld::ClosestConvexResultCallback convex_;
    btScalar fraction_ = 1;
    btVector3 normal_{0, 0, 0};
    btVector3 point_{0, 0, 0};
    const btCollisionObject* object_ = nullptr;
};

// A closest-hit ray with the sweeps' filter, so that the controller's own capsule or a trigger is
// not mistaken for the ground.
struct SurfaceRay final : btCollisionWorld::ClosestRayResultCallback {
    SurfaceRay(const btVector3& from, const btVector3& to, const ControllerFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    ControllerFilter filter;
};

// The deepest penetration of the probe capsule, and the direction that gets it out.
struct RecoveryContacts final : btCollisionWorld::ContactResultCallback {
    RecoveryContacts(const ControllerFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        // Bullet's distances are negative for overlaps. With `deepest` starting at 0, shapes that
        // are merely close are ignored and only a deeper overlap replaces the current one.
        if (d >= deepest) return 0;
        // The normal points from the second object towards the first.
        push = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        deepest = d;
        return 0;
    }
    ControllerFilter filter;
    const btCollisionObject* probe;
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};
};

// One Move of one controller: the three passes of CharacterController's description.
class Mover {
public:
    Mover(PhysicsWorldImpl& impl, ControllerSweep& sweep, const ControllerFilter& filter, float cosSlope,
          float stepOffset)
        : impl_(impl), sweep_(sweep), filter_(filter), cosSlope_(cosSlope), stepOffset_(stepOffset) {}

    MoveContacts Move(Vector3& pos, const Vector3& displacement, bool wasGrounded) {
        Vector3 side(displacement.x, 0, displacement.z);
        float vertical = displacement.y;
        bool sideways = glm::length2(side) > 1e-12f;
        // In the air, or without sideways motion, there is no lift, so a jump cannot gain extra
        // height from the step offset.
        float lift = wasGrounded && sideways ? stepOffset_ : 0.0f;
        Vector3 start = pos;
        Landing landing;
        MoveContacts flags = Run(pos, side, vertical, lift, landing);
        // Only a lifted move that ended higher than it began is examined; on level ground the down
        // pass gives the lift back and the result stands.
        if (lift > 0 && landing.landed && pos.y > start.y + 1e-4f) {
            // A step is taken only onto ground that may be stood on, and no higher than the
            // step offset above the ground the controller left.
            float bottom = start.y - sweep_.cylinder * 0.5f - sweep_.radius;
            // The round lower cap can catch an edge above its lowest point, so limiting the lift
            // alone is not enough. With a step offset of 0.3 and the bottom at height 1.0, a
            // contact at 1.25 is kept and one at 1.35 is undone.
            bool tooHigh = landing.point.y - bottom > stepOffset_ + 1e-3f;
            if (tooHigh || !landing.walkable) {
                // Position, landing and flags are all replaced, so no contact of the abandoned
                // attempt is reported.
                pos = start;
                landing = {};
                flags = Run(pos, side, vertical, 0.0f, landing);
            }
        }
        return flags;
    }

    void Recover(Vector3& pos) {
        // The probe keeps a plain pointer, and Move may have replaced the shape since the last
        // recovery, so it is set again before each use.
        sweep_.probe.setCollisionShape(sweep_.shape.get());
        // Each round resolves only the deepest overlap; leaving one collider may push the capsule
        // into another, which the next round then finds.
        for (int i = 0; i < kMaxRecoveryIterations; ++i) {
            sweep_.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            RecoveryContacts cb(filter_, &sweep_.probe);
            impl_.ContactTest(sweep_.probe, cb);
            if (cb.deepest > -1e-4f || cb.push.length2() < 1e-12f) return;
            // An overlap of 0.05 moves the capsule by 0.052, which leaves a small gap for the
            // sweeps that follow.
            pos += FromBt(cb.push.normalized()) * (-cb.deepest + kContactOffset);
        }
    }

private:
    struct Landing {
        bool landed = false;    // the down pass stopped on something facing upwards
        bool walkable = false;  // within the slope limit
        Vector3 point{0};       // where it touched
    };
    struct Hit {
        bool hit = false;
        float fraction = 1;
        Vector3 normal{0};
        Vector3 point{0};
    };

    Hit Sweep(const Vector3& from, const Vector3& delta) {
        Hit h;
        // The limit is a squared length, so motions below about 1e-7 units count as free and have
        // no direction to cast along.
        if (glm::length2(delta) < 1e-14f) return h;
        btVector3 f = ToBt(from);
        btVector3 t = ToBt(from + delta);
        btScalar half = sweep_.cylinder * 0.5f;
        SweptCapsule capsule{f - btVector3(0, half, 0), f + btVector3(0, half, 0), sweep_.radius};
        SweepTraversal traversal(*sweep_.shape, capsule, f, t, filter_);
        // Half extents of the upright capsule's box. A radius of 0.58 with 1.0 between the caps
        // gives 0.58, 1.08, 0.58.
        btVector3 extent(sweep_.radius, half + sweep_.radius, sweep_.radius);
        impl_.WalkRay(f, t, extent, traversal);
        if (!traversal.hit()) return h;
        h.hit = true;
        h.fraction = std::clamp(static_cast<float>(traversal.fraction()), 0.0f, 1.0f);
        h.normal = Normalized(FromBt(traversal.normal()));
        // Triangles are two-sided: the surface that stopped the motion faces against it.
        if (glm::dot(h.normal, delta) > 0) h.normal = -h.normal;
        h.point = FromBt(traversal.point());
        return h;
    }

    // For a unit normal, y is the cosine of the slope's angle: a limit of 45 degrees asks for
    // about 0.7071. The small tolerance lets a slope exactly at the limit pass despite rounding.
    bool WalkableNormal(const Vector3& n) const { return n.y >= cosSlope_ - 1e-4f; }

    // Whether the surface under a hit may be stood on. The contact normal of a capsule on
    // an edge (a step's top edge) leans; then a short ray just inside the edge reads the
    // face itself.
    bool Walkable(const Hit& h) {
        if (WalkableNormal(h.normal)) return true;
        if (h.normal.y <= kFloorY) return false;
        Vector3 across = Normalized(Vector3(h.normal.x, 0, h.normal.z));
        // The leaning normal points from the edge towards the capsule, so going 0.02 against its
        // horizontal part lands over the face. The ray runs from 0.05 above the contact to 0.05
        // below it.
        Vector3 origin = h.point - across * 0.02f + kUp * 0.05f;
        btVector3 f = ToBt(origin);
        btVector3 t = ToBt(origin - kUp * 0.1f);
        SurfaceRay ray(f, t, filter_);
        impl_.collisionWorld.rayTest(f, t, ray);
        return ray.hasHit() && WalkableNormal(Normalized(FromBt(ray.m_hitNormalWorld)));
    }

    MoveContacts Run(Vector3& pos, const Vector3& side, float vertical, float lift, Landing& landing) {
        MoveContacts flags = MoveContacts::None;
        float up = std::max(vertical, 0.0f);
        float startY = pos.y;
        if (up + lift > 0) {
            Hit h = Sweep(pos, kUp * (up + lift));
            pos += kUp * ((up + lift) * h.fraction);
            if (h.hit) {
                flags |= MoveContacts::Above;
                pos += h.normal * kContactOffset;
            }
        }
        // Only height gained beyond the requested rise is owed to the down pass. With a rise of
        // 0.1 and a lift of 0.3, being stopped after 0.25 leaves 0.15 to give back; stopped before
        // 0.1, nothing.
        float liftTaken = std::clamp(pos.y - startY - up, 0.0f, lift);
        if (glm::length2(side) > 1e-12f) flags |= SlideSide(pos, side);
        float down = liftTaken + std::max(-vertical, 0.0f);
        if (down > 0) flags |= Down(pos, down, landing);
        return flags;
    }

    MoveContacts SlideSide(Vector3& pos, const Vector3& side) {
        MoveContacts flags = MoveContacts::None;
        const Vector3 intended = Normalized(side);
        Vector3 remaining = side;
        Vector3 lastPlane{0};
        bool hasLastPlane = false;
        for (int i = 0; i < kMaxSlides; ++i) {
            if (glm::length2(remaining) < 1e-12f) break;
            Hit h = Sweep(pos, remaining);
            if (!h.hit) {
                pos += remaining;
                break;
            }
            pos += remaining * h.fraction;
            Vector3 rest = remaining * (1.0f - h.fraction);
            const Vector3& n = h.normal;
            Vector3 plane = n;
            // Keeping the full normal turns horizontal motion upwards. On a 30 degree ramp with
            // normal (-0.5, 0.866, 0), a rest of (1, 0, 0) becomes (0.75, 0.433, 0).
            if (WalkableNormal(n)) {
                flags |= MoveContacts::Below;  // a ramp: slide up along it
            } else {
                flags |= MoveContacts::Sides;
                // Too steep, a wall or an overhang: block horizontally, never lift or press down.
                plane = Normalized(Vector3(n.x, 0, n.z));
            }
            // Without this gap the next sweep would start in contact and could stop at once on the
            // same surface.
            pos += n * kContactOffset;
            // Takes out the part of the motion that runs into the surface; a plane of zero length
            // leaves the rest as it is.
            if (glm::length2(plane) > 0) rest -= plane * glm::dot(rest, plane);
            // A negative product means that sliding along the new surface leads back into the
            // previous one. Two vertical walls have a vertical crease, so a horizontal rest
            // becomes zero and the motion ends in the corner.
            if (hasLastPlane && glm::dot(rest, lastPlane) < 0) {
                // Wedged between two surfaces: follow their crease, or stop.
                Vector3 crease = glm::cross(lastPlane, plane);
                rest =
                    glm::length2(crease) > 1e-8f ? Normalized(crease) * glm::dot(rest, Normalized(crease)) : Vector3(0);
            }
            // Compared with the direction first asked for, not the latest one, so several small
            // deflections cannot add up to a reversal. A zero rest ends the loop here too.
            if (glm::dot(rest, intended) <= 0) break;  // never slide back
            lastPlane = plane;
            hasLastPlane = glm::length2(plane) > 0;
            remaining = rest;
        }
        return flags;
    }

    // The fall stops on the first surface facing upwards (a controller does not slide down
    // steep slopes by itself); walls met on the way are slid along.
    MoveContacts Down(Vector3& pos, float distance, Landing& landing) {
        MoveContacts flags = MoveContacts::None;
        Vector3 remaining = -kUp * distance;
        for (int i = 0; i < kMaxSlides; ++i) {
            if (glm::length2(remaining) < 1e-12f) break;
            Hit h = Sweep(pos, remaining);
            if (!h.hit) {
                pos += remaining;
                break;
            }
            pos += remaining * h.fraction;
            pos += h.normal * kContactOffset;
            if (h.normal.y > kFloorY) {
                flags |= MoveContacts::Below;
                landing.landed = true;
                // Only recorded here: the fall stops on steep ground as well, and Move uses the
                // result to judge a step.
                landing.walkable = Walkable(h);
                landing.point = h.point;
                break;
            }
            flags |= MoveContacts::Sides;
            // The plane is horizontal and the fall is vertical, so the projection leaves the
            // remaining fall straight down; it is the contact offset that frees the capsule from
            // the wall for the next sweep.
            Vector3 plane = Normalized(Vector3(h.normal.x, 0, h.normal.z));
            Vector3 rest = remaining * (1.0f - h.fraction);
            rest -= plane * glm::dot(rest, plane);
            if (rest.y >= 0) break;
            remaining = rest;
        }
        return flags;
    }

    PhysicsWorldImpl& impl_;
    ControllerSweep& sweep_;
    ControllerFilter filter_;
    float cosSlope_;
    float stepOffset_;
};

}  // namespace
}  // namespace detail

CharacterController::CharacterController() : sweep_(std::make_unique<detail::ControllerSweep>()) { MarkAsController(); }

// Defined here because the unique_ptr needs the complete ControllerSweep to delete it, and the
// header only declares that type.
CharacterController::~CharacterController() = default;

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Slope limit, step offset and skin width are not part of the collider's shape, so these setters
// rebuild nothing; the next Move reads the new values.
void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }

void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(offset, 0.0f); }

void CharacterController::SetSkinWidth(float width) { skinWidth_ = std::max(width, 0.0f); }

void CharacterController::Visit(FieldVisitor& v) {
    // No "isTrigger": a controller is always solid.
    v.Field("center", center_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("slopeLimit", slopeLimit_);
    v.Field("stepOffset", stepOffset_);
    v.Field("skinWidth", skinWidth_);
    v.Field("minMoveDistance", minMoveDistance_);
    // Reading writes straight into the fields and bypasses the setters, so the values go through
    // them afterwards to restore their ranges; the shape is then refreshed once for all fields.
    if (v.reading()) {
        SetSlopeLimit(slopeLimit_);
        SetStepOffset(stepOffset_);
        SetSkinWidth(skinWidth_);
        SetMinMoveDistance(minMoveDistance_);
        ShapeChanged();
    }
}

namespace {

// Core radius and length between the caps under the object's scale.
void CapsuleDimensions(float radius, float height, const Vector3& scale, float& r, float& cylinder) {
    Vector3 s = glm::abs(scale);
    // The lower bound keeps the capsule from vanishing when the radius or the scale is zero, and
    // the absolute values make mirrored objects work.
    r = std::max(std::fabs(radius) * std::max(s.x, s.z), 1e-3f);
    // Radius 0.5 and height 2 at scale 1 leave 1.0 between the caps. With x scaled by 2 the radius
    // becomes 1 and nothing remains between them, which gives a sphere.
    cylinder = std::max(std::fabs(height) * s.y - 2 * r, 0.0f);
}

}  // namespace

bool CharacterController::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    float r = 0;
    float cylinder = 0;
    CapsuleDimensions(radius_, height_, scale, r, cylinder);
    // Built without the skin width: rays and other colliders meet the core capsule, and only the
    // controller's own sweeps use the inflated one.
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    out.offset.setOrigin(detail::ToBt(center_ * scale));
    out.upright = true;
    return true;
}

MoveContacts CharacterController::Move(const Vector3& displacement) {
    PhysicsWorld* physics = physicsWorld();
    detail::ColliderBody* b = body();
    if (!physics || !b || !b->inBullet) return MoveContacts::None;
    if (!(glm::length(displacement) >= minMoveDistance_)) return MoveContacts::None;  // also NaN

    detail::PhysicsWorldImpl& impl = physics->impl();
    Transform& t = transform();
    const Vector3 objectPosition = t.position();
    const Vector3 scale = t.worldScale();
    const Vector3 offset = center_ * scale;

    const Time& time = world().time();
    // Fixed steps get even numbers and frames odd ones, so the two counters never collide: fixed
    // step 7 gives 14, frame 7 gives 15.
    std::int64_t step = time.inFixedStep() ? time.fixedStepCount() * 2 : time.frameCount() * 2 + 1;
    if (step != stepId_) {
        stepId_ = step;
        stepStartPosition_ = objectPosition;
    }

    float r = 0;
    float cylinder = 0;
    CapsuleDimensions(radius_, height_, scale, r, cylinder);
    float inflated = r + skinWidth_;
    // Changes of skin width or object scale are noticed here, by comparing sizes, rather than when
    // they are made.
    if (!sweep_->shape || sweep_->radius != inflated || sweep_->cylinder != cylinder) {
        sweep_->shape = std::make_unique<btCapsuleShape>(inflated, cylinder);
        sweep_->radius = inflated;
        sweep_->cylinder = cylinder;
    }

    detail::ControllerFilter filter{&impl, &b->object, &t, sceneObject().layer()};
    float cosSlope = std::cos(std::clamp(slopeLimit_, 0.0f, 90.0f) * Scalar::Deg2Rad);
    // A step is never higher than the scaled capsule itself: an offset of 0.3 on a capsule 0.2
    // high is cut to 0.2.
    float step_ = std::min(stepOffset_, std::fabs(height_ * scale.y));
    detail::Mover mover(impl, *sweep_, filter, cosSlope, step_);

    Vector3 pos = objectPosition + offset;
    // Skipped when the object still stands where the last Move left it, which saves the overlap
    // test in ordinary walking.
    if (!hasLastPosition_ || objectPosition != lastPosition_) mover.Recover(pos);
    // onGround() still answers for the previous Move here, so `collisionFlags_` must not be
    // overwritten before this call.
    MoveContacts flags = mover.Move(pos, displacement, onGround());

    t.SetPosition(pos - offset);
    // Read back from the transform rather than computed, so that rounding in the transform does
    // not look like an outside move next time.
    lastPosition_ = t.position();
    hasLastPosition_ = true;
    impl.Sync(*this);

    collisionFlags_ = flags;
    float dt = time.frameTime();
    // Measured from where the step began, so several Moves add up: two of 0.05 along one line
    // within 0.02 seconds give 5 units per second after the second. A step of no length gives zero
    // instead of a division by zero.
    velocity_ = dt > 0 ? (lastPosition_ - stepStartPosition_) / dt : Vector3(0);
    return flags;
}

}  // namespace engine
