#pragma once

#include <cstddef>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

// A float over time through keyframes sorted by time, linear between keys and held
// beyond the first and last key.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    //   [in,out] segment  the key the last evaluation started from; looked at first, so
    //                     that a time moving forward finds its keys without a search
    float Evaluate(float time, std::size_t& segment) const;
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }

    void Visit(FieldVisitor& v) { v.Field("keys", keys); }
};

}  // namespace engine
