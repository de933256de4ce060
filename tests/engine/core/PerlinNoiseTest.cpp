/*
 * Checks PerlinNoise::Sample as a pure function of two coordinates: its range, its value on
 * lattice points, its smoothness, its period of 256 and its answer to extreme input. Most checks
 * sweep many points and keep the extremes, so a slip in hashing or blending shows up as a value
 * out of bounds, a jump or too narrow a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"

using engine::PerlinNoise;

TEST(PerlinNoiseTest, StaysInZeroToOneAndUsesMostOfIt) {
    float lo = 1, hi = 0;
    for (float x = -300.0f; x < 300.0f; x += 0.37f)
        for (float y = -40.0f; y < 40.0f; y += 0.53f) {
            const float v = PerlinNoise::Sample(x, y);
            ASSERT_GE(v, 0.0f) << x << "," << y;
            ASSERT_LE(v, 1.0f) << x << "," << y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoiseTest, IsHalfOnLatticePointsHalfAUnitOffTheWholeNumbers) {
    // The points include negative ones and ones past a period, such as -257.5 and 600.5, so the
    // cell lookup is tried on both sides of zero and after wrapping.
    for (float x : {-257.5f, -1.5f, 0.5f, 3.5f, 100.5f, 1000.5f})
        for (float y : {-2.5f, -0.5f, 7.5f, 600.5f})
            EXPECT_FLOAT_EQ(PerlinNoise::Sample(x, y), 0.5f);
}

TEST(PerlinNoiseTest, WholeNumberSeedsReachMostOfTheRange) {
    // Lines x = seed, as the camera shake samples them.
    for (float seed : {100.0f, 200.0f, 300.0f, 400.0f, 500.0f, 600.0f}) {
        float lo = 1, hi = 0;
        for (float y = 0.0f; y < 256.0f; y += 0.01f) {
            lo = std::min(lo, PerlinNoise::Sample(seed, y));
            hi = std::max(hi, PerlinNoise::Sample(seed, y));
        }
        EXPECT_LT(lo, 0.08f) << seed;
        EXPECT_GT(hi, 0.92f) << seed;
    }
}

TEST(PerlinNoiseTest, SmallStepsGiveSmallChangesAcrossCellsAndThePeriod) {
    const float h = 1e-3f;
    float worst = 0;
    // Crosses cell edges and the 256-unit wrap, where a hashing slip would jump.
    for (float x = 250.0f; x < 262.0f; x += 0.0173f)
        for (float y : {-0.5f, 0.01f, 3.3f, 255.99f}) {
            const float v = PerlinNoise::Sample(x, y);
            worst = std::max({worst, std::abs(PerlinNoise::Sample(x + h, y) - v),
                              std::abs(PerlinNoise::Sample(x, y + h) - v)});
        }
    // For a step of 0.001 this allows a slope of just under 5 per unit. The check after it rules
    // out a function that is constant.
    EXPECT_LT(worst, 0.005f);
    EXPECT_GT(worst, 0.0f);
}

TEST(PerlinNoiseTest, IsDeterministicAndIndependentOfTheSharedGenerator) {
    std::vector<float> first;
    for (float x = 0.1f; x < 20.0f; x += 1.7f) first.push_back(PerlinNoise::Sample(100.0f, x));
    // If Sample drew on the shared generator, reseeding and advancing it here would change the
    // second list.
    engine::Random::Shared().Seed(1);
    engine::Random::Shared().NextUInt32();
    std::vector<float> second;
    for (float x = 0.1f; x < 20.0f; x += 1.7f) second.push_back(PerlinNoise::Sample(100.0f, x));
    EXPECT_EQ(first, second);
    EXPECT_NEAR(PerlinNoise::Sample(3.25f, 9.5f),
                PerlinNoise::Sample(3.25f + 256.0f, 9.5f - 512.0f), 1e-4f);
}

TEST(PerlinNoiseTest, NonFiniteInputGivesTheMiddleValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PerlinNoise::Sample(nan, 1.5f), 0.5f);
    EXPECT_EQ(PerlinNoise::Sample(0.5f, inf), 0.5f);
    // Finite, but outside the range of a 32-bit int, where converting the coordinate directly to
    // int would be undefined behaviour.
    EXPECT_GE(PerlinNoise::Sample(3e9f, -3e9f), 0.0f);
}
