/*
 * Hashes integer lattice points to values in 0..1, blends the four around a point, and sums
 * octaves of that into noise that tiles.
 */
#include "platform/desktop/ValueNoise.h"

#include <cmath>

namespace platform {

float ValueNoise::At(float x, float y, int period, std::uint32_t seed) {
    auto lattice = [&](int i, int j) {
        // The second modulo brings negatives into range: with period 4, -1 stays -1, then becomes
        // 3.
        i = ((i % period) + period) % period;
        j = ((j % period) + period) % period;
        std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(j) * 668265263u +
                          seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // This easing is flat at 0 and 1, so neighbouring cells join without a crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = lattice(xi, yi), b = lattice(xi + 1, yi), c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float ValueNoise::Fractal(float u, float v, int cells, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    // The period doubles with the frequency, so each octave still tiles; the weights total 0.9375,
    // which the final division scales out.
    for (int octave = 0; octave < 4; ++octave, cells *= 2, weight *= 0.5f) {
        sum += At(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                  seed + static_cast<std::uint32_t>(octave)) *
               weight;
        total += weight;
    }
    return sum / total;
}

}  // namespace platform
