/*
 * Evaluates a keyframed curve: times outside the keys take the end values, and times between them
 * are interpolated in the segment that the caller's hint or a binary search finds.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    std::size_t segment = 0;
    return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, std::size_t& segment) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // keys[segment].time <= time < keys[segment + 1].time, as upper_bound would find it
    auto holds = [&](std::size_t i) { return i + 1 < keys.size() && keys[i].time <= time && time < keys[i + 1].time; };
    if (!holds(segment)) {
        if (holds(segment + 1)) {
            ++segment;
        } else {
            // upper_bound gives the first key later than time, and the segment starts one key
            // before it: keys at 0, 1 and 3 with time 2 give index 2, hence segment 1.
            auto next =
                std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
            if (next == keys.end()) return keys.back().value;  // a time that compares with nothing (NaN)
            segment = static_cast<std::size_t>(next - keys.begin()) - 1;
        }
    }
    const Keyframe& a = keys[segment];
    const Keyframe& b = keys[segment + 1];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace engine
