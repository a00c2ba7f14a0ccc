#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One joint's local transform relative to its parent.
struct JointPose {
    Vector3 translation{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

// A joint of a model's skeleton. Joints are ordered parents first.
struct ModelJoint {
    std::string name;
    int parent = -1;
    JointPose rest;
    Matrix4 inverseBind{1};
};

// The keys of one joint's translation, rotation or scale over a clip, linearly interpolated
// (rotations spherically). Values hold xyz (and w for rotations).
struct ModelTrack {
    enum class Path { Translation, Rotation, Scale };
    int joint = 0;
    Path path = Path::Rotation;
    std::vector<float> times;
    std::vector<Vector4> values;

    Vector4 Sample(float time) const;
};

// A named animation of the skeleton.
struct ModelClip {
    std::string name;
    float duration = 0;  // seconds: the last key of any track
    std::vector<ModelTrack> tracks;

    // Overwrites the joints the clip animates at `time` (clamped to the clip) in `pose`.
    void Apply(float time, std::vector<JointPose>& pose) const;
};

struct ModelVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Vector4 colour{1};
    std::array<std::uint16_t, 4> joints{};
    Vector4 weights{1, 0, 0, 0};
};

// A skinned mesh with its skeleton and clips, in the model's space (+Y up, +Z forward).
struct SkinnedModel {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelJoint> joints;
    std::vector<ModelClip> clips;
    float radius = 0;  // of a sphere around the origin holding the mesh at rest
    Matrix4 base{1};   // the transform above the skeleton's roots

    const ModelClip* FindClip(std::string_view clipName) const;
    std::vector<JointPose> RestPose() const;
    // `a` moved towards `b` by `t` (0: a, 1: b), joint by joint.
    static void Blend(std::vector<JointPose>& a, const std::vector<JointPose>& b, float t);
    // The skinning matrices of a pose: each joint's model-space transform times its inverse bind.
    void SkinMatrices(const std::vector<JointPose>& pose, std::vector<Matrix4>& out) const;
};

}  // namespace engine
