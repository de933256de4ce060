/*
 * Checks the random generator: its raw 32-bit output against known values, its repeatability from
 * a seed, and the bounds and spread of its ranges. Seeds are fixed, so the statistical checks give
 * the same result in each run. Integer ranges leave out the second bound, while float ranges can
 * reach both ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, MatchesThePublishedPcg32Outputs) {
    Random r(42);
    // A change to the generator's step, its output or its seeding shows up here, and would also
    // alter every sequence that depends on a seed.
    const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(r.NextUInt32(), e);
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Mixing three kinds of draw also checks that each advances the generator by the same
            // amount on every run.
            out.push_back(static_cast<float>(r.Range(-10, 10)));
            out.push_back(r.Range(-1.0f, 1.0f));
            out.push_back(r.Value());
        }
        return out;
    };
    Random a(7), b(7), c(8);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.Seed(7);
    EXPECT_EQ(first, draw(a));
}

TEST(RandomTest, SharedIsOneInstanceThatTheSeedMakesReproducible) {
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
    Random::Shared().Seed(123);
    const int x = Random::Shared().Range(0, 1000000);
    Random::Shared().Seed(123);
    EXPECT_EQ(Random::Shared().Range(0, 1000000), x);
    EXPECT_EQ(Random(123).Range(0, 1000000), x);
}

TEST(RandomTest, IntegerRangesStayInBoundsAndReachEveryValue) {
    struct Case {
        int min, maxExclusive;
        // Held in 64 bits so that the subtraction below cannot overflow: from INT_MIN to INT_MAX -
        // 1 the difference is 4294967294.
        int64_t lowest, highest;  // what may come out, both included
    };
    const Case cases[] = {
        {0, 3, 0, 2},
        {-5, -2, -5, -3},
        {0, 1, 0, 0},
        {7, 7, 7, 7},
        {5, 2, 3, 5},  // mirrored: the first bound is the included one
        {-1, -4, -3, -1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, int64_t{INT_MIN} + 1, INT_MAX},
    };
    Random r(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.lowest) << c.min << ".." << c.maxExclusive;
            ASSERT_LE(v, c.highest) << c.min << ".." << c.maxExclusive;
            seen.insert(v);
        }
        // Full coverage is only asked of ranges with at most ten values, which 2000 draws can be
        // expected to fill. For 5 and 2 the outcomes are 3, 4 and 5, so 5 - 3 + 1 = 3 distinct
        // values.
        if (c.highest - c.lowest < 10) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), c.highest - c.lowest + 1)
                << c.min << ".." << c.maxExclusive;
        }
    }
}

TEST(RandomTest, FloatRangesIncludeBothEndsInEitherOrder) {
    struct Case {
        float a, b, lowest, highest;
    };
    // The next float after 1, with nothing representable between them, so a draw from this range
    // has to be one bound or the other.
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f},
        {-2.5f, 3.0f, -2.5f, 3.0f},
        {5.0f, 5.0f, 5.0f, 5.0f},
        {3.0f, -1.0f, -1.0f, 3.0f},
        {1.0f, justAboveOne, 1.0f, justAboveOne},
        {-1e30f, 1e30f, -1e30f, 1e30f},
    };
    Random r(5);
    for (const Case& c : cases) {
        double sum = 0;
        std::set<float> seen;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            const float v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.lowest) << c.a << ".." << c.b;
            ASSERT_LE(v, c.highest) << c.a << ".." << c.b;
            sum += v;
            seen.insert(v);
        }
        const double span = double{c.highest} - c.lowest;
        // The mean may be off the midpoint by 2 percent of the span: for -2.5 to 3 that is 0.25
        // give or take 0.11. The added 1e-6 leaves some room when both bounds are equal and the
        // span is zero.
        EXPECT_NEAR(sum / n, (double{c.lowest} + c.highest) / 2, span * 0.02 + 1e-6)
            << c.a << ".." << c.b;
        if (c.highest == justAboveOne) {
            EXPECT_EQ(seen.size(), 2u);  // the top end is reachable
        }
    }
}

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
    Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Of 20000 even draws about 20 fall below 0.001 and about 20 above 0.999, so both ends should
    // be met.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, BelowZeroIsZeroAndBelowOneIsZero) {
    Random r(3);
    // No unsigned number is below zero, so a bound of 0 is a special case that yields 0.
    EXPECT_EQ(r.Below(0), 0u);
    EXPECT_EQ(r.Below(1), 0u);
}
