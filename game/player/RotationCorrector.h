#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Keeps the squirrel's body aligned with the surface under it: rays from `center` to the
// probe points sum the normals they meet, and each Correction() turns the body a little
// about its own x and z axes towards that sum.
class RotationCorrector : public engine::Component {
public:
    static constexpr float kBelowProbeLength = 2;

    std::vector<engine::Ref<engine::SceneObject>> steps;
    engine::Ref<engine::SceneObject> center;
    // Distance from `center` to each probe point, measured when the object starts.
    std::vector<float> magnitudes;
    engine::Vector3 calcNormal{0};
    // Largest allowed angle in degrees between the body's up and the world's up.
    float rotateLimit = 360;
    // The body stands aligned on level ground; alignment rests.
    bool correctionPause = false;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;

    // One alignment step.
    void Correction();

private:
    engine::Vector3 Origin() const;
    bool AnythingBelow(const engine::Vector3& origin) const;
    void SumProbeNormals(const engine::Vector3& origin);
    // Keeps a turn of ±s about `axis` that brings the body's up closer to calcNormal than
    // `angle`; returns the angle reached.
    float TryTurn(const engine::Vector3& axis, float s, float angle);
    bool Accepts(float angle, float best) const;
};
