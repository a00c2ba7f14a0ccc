/*
 * Finds the two keys around a time and interpolates between them, relying on sorted keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Keys of 10 at 1 s and 20 at 3 s give 15 at 2 s.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace engine
