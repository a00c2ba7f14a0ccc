/*
 * Each correction first gathers surface normals along the probe rays, then tries small turns about
 * the body's own axes and keeps those that bring its up direction closer to the sum. The probe
 * lengths come from OnFirstFrame, so a correction before it casts no probe rays. calcNormal is
 * rebuilt on every call, while correctionPause carries over between calls and stops the turning
 * once the body is aligned on level ground.
 */
#include "game/player/RotationCorrector.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"

using engine::Vector3;

namespace {

constexpr engine::LayerSet kSurfaces = engine::LayerMaskOf(8, 14);

bool IsWorldUp(const Vector3& v) { return engine::SqrMagnitude(v - engine::Vec3::up) < 1e-10f; }

}  // namespace

void RotationCorrector::Visit(engine::FieldVisitor& v) {
    v.Field("steps", steps);
    v.Field("center", center);
    v.Field("rotateLimit", rotateLimit);
    v.Field("correctionPause", correctionPause);
}

void RotationCorrector::OnFirstFrame() {
    magnitudes.clear();
    const Vector3 origin = Origin();
    // A missing probe still gets an entry, so index j means the same probe in both lists.
    for (const auto& point : steps)
        magnitudes.push_back(point ? engine::Distance(origin, point->transform().position()) : 0.0f);
}

void RotationCorrector::Correction() {
    calcNormal = Vector3(0);
    const Vector3 origin = Origin();
    const bool below = AnythingBelow(origin);
    SumProbeNormals(origin);
    // In the air, with no probe hit and nothing below, the body rights itself towards the world's
    // up.
    if (calcNormal == Vector3(0) && !below) calcNormal = engine::Vec3::up;

    // The sum is compared as it is: two probes on level ground give (0, 2, 0), which is not
    // the world's up, so the body is still straightened after a tilted glide.
    const bool level = IsWorldUp(calcNormal);
    float angle = engine::Angle(calcNormal, transform().up());
    if (!level) correctionPause = false;
    if (angle > 1 && !correctionPause) {
        // The step shrinks with the remaining angle but not below 0.3: 80 degrees gives a step of
        // 5, 3.2 degrees gives 0.3 instead of 0.2.
        const float s = std::max(angle / 16, 0.3f);
        angle = TryTurn(engine::Vec3::right, s, angle);
        angle = TryTurn(engine::Vec3::forward, s, angle);
    }
    if (level && angle <= 1) correctionPause = true;
}

Vector3 RotationCorrector::Origin() const { return center ? center->transform().position() : transform().position(); }

bool RotationCorrector::AnythingBelow(const Vector3& origin) const {
    return engine::Physics(world()).Raycast(origin, -transform().up(), kBelowProbeLength, kSurfaces);
}

void RotationCorrector::SumProbeNormals(const Vector3& origin) {
    engine::Physics physics(world());
    const std::size_t n = std::min(steps.size(), magnitudes.size());
    for (std::size_t j = 0; j < n; ++j) {
        if (!steps[j]) continue;
        engine::RayHit hit;
        const Vector3 towards = steps[j]->transform().position() - origin;
        if (physics.Raycast(origin, towards, hit, magnitudes[j], kSurfaces)) calcNormal += hit.normal;
    }
}

float RotationCorrector::TryTurn(const Vector3& axis, float s, float angle) {
    const engine::Quaternion before = transform().rotation();
    // Both directions start from the same rotation, because a refused turn is undone before the
    // next is tried.
    for (const float sign : {1.0f, -1.0f}) {
        transform().Rotate(axis, sign * s, engine::Space::Self);
        const float reached = engine::Angle(calcNormal, transform().up());
        if (Accepts(reached, angle)) return reached;
        transform().SetRotation(before);
    }
    return angle;
}

bool RotationCorrector::Accepts(float angle, float best) const {
    return angle < best && engine::Angle(transform().up(), engine::Vec3::up) < rotateLimit;
}
