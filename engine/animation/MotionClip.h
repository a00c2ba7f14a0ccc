#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurveBinding.h"

namespace engine {

class SceneObject;

enum class ClipEnd { Stop = 0, Repeat = 1, Bounce = 2, Hold = 3 };

// Keyframed float curves on named properties, such as a pulse of a rectangle's scale or a
// panel's fade.
class MotionClip {
public:
    std::string name;
    float length = 0;  // 0: up to the last key of any curve
    ClipEnd ending = ClipEnd::Stop;
    std::vector<AnimationCurveBinding> curves;

    float Length() const;
    // The clip time a playing clip shows after `elapsed` seconds, by its wrap mode.
    float WrapTime(float elapsed) const;
    // Applies every curve at `time` below `root`; returns the number of properties set.
    int Apply(SceneObject& root, float time) const;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("ending", ending);
        v.Field("curves", curves);
    }
};

}  // namespace engine
