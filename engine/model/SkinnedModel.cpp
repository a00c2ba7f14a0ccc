/*
 * Turns keyframes into skinning matrices. A caller can start from RestPose, let ModelClip::Apply
 * overwrite the animated joints with sampled values, mix two poses with Blend and pass the result
 * to SkinMatrices. Poses belong to the caller and are indexed like the model's joints.
 */
#include "engine/model/SkinnedModel.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

Matrix4 ToMatrix(const JointPose& p) {
    Matrix4 m = glm::translate(Matrix4(1), p.translation) * glm::mat4_cast(p.rotation);
    return glm::scale(m, p.scale);
}

Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

}  // namespace

Vector4 ModelTrack::Sample(float time) const {
    if (times.empty()) return Vector4(0);
    if (time <= times.front() || times.size() == 1) return values.front();
    if (time >= times.back()) return values.back();
    // Times at or beyond either end have returned already, so i - 1 and i are both valid keys.
    // Keys at 0, 1 and 3 with time 2 give i = 2, a span of 2 and t = 0.5.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t i = static_cast<std::size_t>(next - times.begin());
    const float span = times[i] - times[i - 1];
    const float t = span > 0 ? (time - times[i - 1]) / span : 0;
    if (path != Path::Rotation) return glm::mix(values[i - 1], values[i], t);
    const Quaternion q = glm::slerp(ToQuaternion(values[i - 1]), ToQuaternion(values[i]), t);
    return Vector4(q.x, q.y, q.z, q.w);
}

void ModelClip::Apply(float time, std::vector<JointPose>& pose) const {
    time = std::clamp(time, 0.0f, duration);
    for (const ModelTrack& track : tracks) {
        // A pose may have fewer joints than the skeleton; tracks for the others are skipped.
        if (track.joint < 0 || track.joint >= static_cast<int>(pose.size())) continue;
        JointPose& joint = pose[static_cast<std::size_t>(track.joint)];
        const Vector4 v = track.Sample(time);
        switch (track.path) {
            case ModelTrack::Path::Translation: joint.translation = Vector3(v); break;
            // Keys come from the file and need not have unit length, which a rotation must have.
            case ModelTrack::Path::Rotation: joint.rotation = glm::normalize(ToQuaternion(v)); break;
            case ModelTrack::Path::Scale: joint.scale = Vector3(v); break;
        }
    }
}

// The first clip of that name wins. The pointer leads into clips, so it is good only while that
// vector stays unchanged.
const ModelClip* SkinnedModel::FindClip(std::string_view clipName) const {
    for (const ModelClip& clip : clips) {
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

std::vector<JointPose> SkinnedModel::RestPose() const {
    std::vector<JointPose> pose;
    pose.reserve(joints.size());
    for (const ModelJoint& joint : joints) pose.push_back(joint.rest);
    return pose;
}

void SkinnedModel::Blend(std::vector<JointPose>& a, const std::vector<JointPose>& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Joints that only one pose has are left as they are in a.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        a[i].translation = glm::mix(a[i].translation, b[i].translation, t);
        a[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, t);
        a[i].scale = glm::mix(a[i].scale, b[i].scale, t);
    }
}

void SkinnedModel::SkinMatrices(const std::vector<JointPose>& pose, std::vector<Matrix4>& out) const {
    const std::size_t n = joints.size();
    out.resize(n);
    std::vector<Matrix4> world(n);
    // One pass is enough because parents come first: world[parent] is complete before a child
    // reads it.
    for (std::size_t i = 0; i < n; ++i) {
        // Joints beyond the end of a short pose stand at rest.
        const Matrix4 local = ToMatrix(i < pose.size() ? pose[i] : joints[i].rest);
        const int parent = joints[i].parent;
        world[i] = (parent >= 0 ? world[static_cast<std::size_t>(parent)] : base) * local;
        // The inverse bind takes a vertex from mesh space into the joint's space; world then
        // carries it to the posed place.
        out[i] = world[i] * joints[i].inverseBind;
    }
}

}  // namespace engine
