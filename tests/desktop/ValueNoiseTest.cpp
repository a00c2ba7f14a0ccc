/*
 * Checks the value noise by its properties, not by stored samples: results lie in 0 to 1, repeat
 * with the period on both axes, meet at lattice points and change with the seed. The fractal form
 * must also match at opposite edges of the unit square, so that it tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/ValueNoise.h"

using platform::ValueNoise;

TEST(ValueNoiseTest, StaysInRangeAndRepeatsEveryPeriod) {
    // The extremes start reversed, so samples inside the range pull both of them inwards.
    float lowest = 1, highest = 0;
    for (int period : {1, 4, 16}) {
        for (float x = -9.5f; x < 9.5f; x += 0.37f) {
            for (float y = -3.25f; y < 3.25f; y += 0.41f) {
                const float n = ValueNoise::At(x, y, period, 7);
                lowest = std::min(lowest, n);
                highest = std::max(highest, n);
                const auto p = static_cast<float>(period);
                EXPECT_NEAR(ValueNoise::At(x + p, y, period, 7), n, 1e-4f) << x << " " << y << " period " << period;
                EXPECT_NEAR(ValueNoise::At(x, y - p, period, 7), n, 1e-4f) << x << " " << y << " period " << period;
            }
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(highest - lowest, 0.5f);  // noise, not a constant
}

TEST(ValueNoiseTest, IsContinuousAndDependsOnTheSeed) {
    // Continuous: just beside a lattice point the value is that point's, from either side.
    const float corner = ValueNoise::At(2, 3, 8, 5);
    EXPECT_NEAR(ValueNoise::At(2.001f, 3.001f, 8, 5), corner, 1e-3f);
    EXPECT_NEAR(ValueNoise::At(1.999f, 2.999f, 8, 5), corner, 1e-3f);
    int differ = 0;
    for (int i = 0; i < 16; ++i)
        differ += ValueNoise::At(i + 0.5f, 0.5f, 16, 1) != ValueNoise::At(i + 0.5f, 0.5f, 16, 2);
    // At least 13 of the 16 cell midpoints must differ; a few may coincide.
    EXPECT_GT(differ, 12);
}

TEST(ValueNoiseTest, FractalTilesAcrossTheUnitSquare) {
    for (int cells : {4, 8, 16}) {
        // The step is 1/16, exact in binary, so t reaches 1 itself and the far corner is tested.
        for (float t = 0; t <= 1; t += 0.0625f) {
            EXPECT_NEAR(ValueNoise::Fractal(0, t, cells, 3), ValueNoise::Fractal(1, t, cells, 3), 1e-5f) << t;
            EXPECT_NEAR(ValueNoise::Fractal(t, 0, cells, 3), ValueNoise::Fractal(t, 1, cells, 3), 1e-5f) << t;
            const float n = ValueNoise::Fractal(t, 0.3f, cells, 3);
            EXPECT_GE(n, 0.0f);
            EXPECT_LE(n, 1.0f);
        }
    }
}
