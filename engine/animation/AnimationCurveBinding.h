#pragma once

#include <string>

#include "engine/animation/AnimationCurve.h"

namespace engine {

// Which property a curve drives: the object at `path` below the player's object (empty: the
// player's own object), the component registered as `component` on it (empty: the
// transform, or the object itself for "active") and its `property`.
struct AnimationCurveBinding {
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;

    void Visit(FieldVisitor& v) {
        v.Field("path", path);
        v.Field("component", component);
        v.Field("property", property);
        v.Field("curve", curve);
    }
};

}  // namespace engine
