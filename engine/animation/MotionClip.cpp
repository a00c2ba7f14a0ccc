/*
 * Samples a clip's float curves at a given time and writes the results onto a scene object and the
 * objects below it. Each curve's binding is first resolved to a target (an object plus a transform
 * axis, the active flag or an animatable component), then the curve is evaluated and its value
 * written there. Resolving once and applying through the kept targets saves the lookups; applying
 * from a root repeats them on each call. Neither form wraps the time, so a caller that wants the
 * clip's ending respected passes elapsed time through WrapTime first.
 */
#include "engine/animation/MotionClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// The size test comes first so that the index of the dot is in range. "scale.y" against "scale"
// has size 5 + 2 and gives 1; "scale.w" gives -1.
int AxisIndex(std::string_view property, std::string_view prefix) {
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.') {
        return -1;
    }
    char axis = property.back();
    return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
}

using Target = MotionClip::Target;

Target ResolveCurve(SceneObject& root, const AnimationCurveBinding& binding) {
    Target target;
    SceneObject* object = &root;
    if (!binding.path.empty()) {
        Transform* found = root.transform().Find(binding.path);
        // The object stays null here, which ApplyCurve reports as not applied.
        if (!found) return target;
        object = &found->sceneObject();
    }
    target.object = object;
    if (!binding.component.empty()) {
        for (const auto& c : object->components()) {
            if (c->destroyPending() || c->typeName() != binding.component) continue;
            if (auto* animatable = dynamic_cast<IAnimatable*>(c.get())) {
                target.animatable = animatable;
                target.kind = Target::Kind::Property;
                break;
            }
        }
        // A named component never falls back to the transform properties: without a match the kind
        // stays None, even for "scale.x".
        return target;
    }
    const std::string_view property = binding.property;
    if (property == "active") {
        target.kind = Target::Kind::Active;
    } else if (int i = AxisIndex(property, "localPosition"); i >= 0) {
        target.kind = Target::Kind::LocalPosition;
        target.axis = static_cast<std::uint8_t>(i);
    } else if (int i = AxisIndex(property, "scale"); i >= 0) {
        target.kind = Target::Kind::Scale;
        target.axis = static_cast<std::uint8_t>(i);
    } else if (int i = AxisIndex(property, "localEuler"); i >= 0) {
        target.kind = Target::Kind::LocalEuler;
        target.axis = static_cast<std::uint8_t>(i);
    }
    return target;
}

// Another component of the type may take the property when the first does not.
bool SetLaterComponentFloat(SceneObject& object, const IAnimatable* tried, const AnimationCurveBinding& binding,
                            float value) {
    // The target holds just the first match, so this scan runs again on each apply in which that
    // one refuses the property.
    for (const auto& c : object.components()) {
        if (c->destroyPending() || c->typeName() != binding.component) continue;
        auto* animatable = dynamic_cast<IAnimatable*>(c.get());
        if (animatable && animatable != tried && animatable->SetAnimatedFloat(binding.property, value)) return true;
    }
    return false;
}

bool ApplyCurve(const Target& target, const AnimationCurveBinding& binding, float value) {
    if (!target.object) return false;
    Transform& t = target.object->transform();
    switch (target.kind) {
        case Target::Kind::None: return false;
        // A curve drives the flag by threshold: 0.49 deactivates the object, 0.5 activates it.
        case Target::Kind::Active: target.object->Activate(value >= 0.5f); return true;
        case Target::Kind::LocalPosition: {
            // Reads the whole vector back so that curves on the other axes keep what they have
            // written.
            Vector3 p = t.localPosition();
            p[target.axis] = value;
            t.SetLocalPosition(p);
            return true;
        }
        case Target::Kind::Scale: {
            Vector3 s = t.scale();
            s[target.axis] = value;
            t.SetScale(s);
            return true;
        }
        case Target::Kind::LocalEuler: {
            Vector3 e = t.localEuler();
            e[target.axis] = value;
            t.SetLocalEuler(e);
            return true;
        }
        case Target::Kind::Property:
            return target.animatable->SetAnimatedFloat(binding.property, value) ||
                   SetLaterComponentFloat(*target.object, target.animatable, binding, value);
    }
    return false;
}

}  // namespace

float MotionClip::Length() const {
    // A length of zero or below counts as unset; a clip without curves then has length 0.
    if (length > 0) return length;
    float longest = 0;
    for (const auto& b : curves) longest = std::max(longest, b.curve.duration());
    return longest;
}

float MotionClip::WrapTime(float elapsed) const {
    float len = Length();
    // Keeps a zero length away from fmod, which would give NaN.
    if (len <= 0) return 0;
    switch (ending) {
        case ClipEnd::Repeat: return std::fmod(std::max(elapsed, 0.0f), len);
        case ClipEnd::Bounce: {
            // One period is there and back: with length 2, elapsed 3 stays 3 in the period of 4
            // and shows 4 - 3 = 1.
            float t = std::fmod(std::max(elapsed, 0.0f), 2 * len);
            return t <= len ? t : 2 * len - t;
        }
        case ClipEnd::Stop:
        case ClipEnd::Hold: break;
    }
    return Scalar::Clamp(elapsed, 0.0f, len);
}

void MotionClip::Resolve(SceneObject& root, std::vector<Target>& targets) const {
    targets.clear();
    // Curves that land nowhere still get an entry, since Apply pairs targets and curves by index.
    for (const auto& binding : curves) targets.push_back(ResolveCurve(root, binding));
}

int MotionClip::Apply(std::span<Target> targets, float time) const {
    int applied = 0;
    const std::size_t n = std::min(targets.size(), curves.size());
    for (std::size_t i = 0; i < n; ++i) {
        const AnimationCurveBinding& binding = curves[i];
        if (ApplyCurve(targets[i], binding, binding.curve.Evaluate(time, targets[i].segment))) ++applied;
    }
    return applied;
}

int MotionClip::Apply(SceneObject& root, float time) const {
    int applied = 0;
    for (const auto& binding : curves) {
        // The target lives for one curve, so its key segment starts at 0 each time, and the lookup
        // sees changes made by the curves before it.
        Target target = ResolveCurve(root, binding);
        if (ApplyCurve(target, binding, binding.curve.Evaluate(time, target.segment))) ++applied;
    }
    return applied;
}

}  // namespace engine
