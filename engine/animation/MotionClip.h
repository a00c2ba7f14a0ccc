#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurveBinding.h"

namespace engine {

class IAnimatable;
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
    // Where one curve lands below a root object, found by Resolve. The pointers stay valid
    // while the world's structure does not change (World::structureVersion); a rename or
    // a component's removal changes it.
    struct Target {
        enum class Kind : std::uint8_t { None, Active, LocalPosition, Scale, LocalEuler, Property };
        SceneObject* object = nullptr;
        IAnimatable* animatable = nullptr;  // Kind::Property: the first component of the type
        Kind kind = Kind::None;
        std::uint8_t axis = 0;
        std::size_t segment = 0;  // the curve's key segment last evaluated
    };
    // Finds where each curve lands below `root`: one target per curve, in order.
    //   [out] targets  replaced (its storage is reused)
    void Resolve(SceneObject& root, std::vector<Target>& targets) const;
    // Applies every curve at `time` through targets that Resolve found, as the form below
    // would; returns the number of properties set.
    //   [in,out] targets  one per curve; their key segments follow the time
    int Apply(std::span<Target> targets, float time) const;
    // Applies every curve at `time` below `root`, looking each target up; returns the
    // number of properties set.
    int Apply(SceneObject& root, float time) const;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("ending", ending);
        v.Field("curves", curves);
    }
};

}  // namespace engine
