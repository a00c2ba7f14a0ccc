#include "engine/animation/MotionClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

int AxisIndex(std::string_view property, std::string_view prefix) {
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.') {
        return -1;
    }
    char axis = property.back();
    return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
}

bool SetTransformFloat(SceneObject& target, std::string_view property, float value) {
    Transform& t = target.transform();
    if (property == "active") {
        target.Activate(value >= 0.5f);
        return true;
    }
    if (int i = AxisIndex(property, "localPosition"); i >= 0) {
        Vector3 p = t.localPosition();
        p[i] = value;
        t.SetLocalPosition(p);
        return true;
    }
    if (int i = AxisIndex(property, "scale"); i >= 0) {
        Vector3 s = t.scale();
        s[i] = value;
        t.SetScale(s);
        return true;
    }
    if (int i = AxisIndex(property, "localEuler"); i >= 0) {
        Vector3 e = t.localEuler();
        e[i] = value;
        t.SetLocalEuler(e);
        return true;
    }
    return false;
}

bool SetComponentFloat(SceneObject& target, const AnimationCurveBinding& binding, float value) {
    for (const auto& c : target.components()) {
        if (c->destroyPending() || c->typeName() != binding.component) continue;
        if (auto* animatable = dynamic_cast<IAnimatable*>(c.get())) {
            if (animatable->SetAnimatedFloat(binding.property, value)) return true;
        }
    }
    return false;
}

}  // namespace

float MotionClip::Length() const {
    if (length > 0) return length;
    float longest = 0;
    for (const auto& b : curves) longest = std::max(longest, b.curve.duration());
    return longest;
}

float MotionClip::WrapTime(float elapsed) const {
    float len = Length();
    if (len <= 0) return 0;
    switch (ending) {
        case ClipEnd::Repeat: return std::fmod(std::max(elapsed, 0.0f), len);
        case ClipEnd::Bounce: {
            float t = std::fmod(std::max(elapsed, 0.0f), 2 * len);
            return t <= len ? t : 2 * len - t;
        }
        case ClipEnd::Stop:
        case ClipEnd::Hold: break;
    }
    return Scalar::Clamp(elapsed, 0.0f, len);
}

int MotionClip::Apply(SceneObject& root, float time) const {
    int applied = 0;
    for (const auto& binding : curves) {
        SceneObject* target = &root;
        if (!binding.path.empty()) {
            Transform* found = root.transform().Find(binding.path);
            target = found ? &found->sceneObject() : nullptr;
        }
        float value = binding.curve.Evaluate(time);
        bool done = target && (binding.component.empty() ? SetTransformFloat(*target, binding.property, value)
                                                         : SetComponentFloat(*target, binding, value));
        if (done) {
            ++applied;
        }
    }
    return applied;
}

}  // namespace engine
