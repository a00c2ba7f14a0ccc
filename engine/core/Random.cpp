/*
 * Turns raw generator bits into uniform numbers, points in the unit circle and sphere, and unit
 * vectors.
 */
#include "engine/core/Random.h"

namespace engine {

float Random::value() {
    // 24 random bits over [0, 2^24 - 1] give every float step in [0, 1] including 1.
    return static_cast<float>(Bits() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the result unbiased.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // For a span of 10 the limit is 4294967290: the six highest draws are retried, which leaves
    // each remainder equally likely.
    std::uint32_t r;
    do {
        r = Bits();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points of the square outside the circle are drawn again, which keeps the density even.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        // Very short vectors are redrawn, so the division never meets a length near 0.
        if (len > 1e-3f) return p / len;
    }
}

}  // namespace engine
