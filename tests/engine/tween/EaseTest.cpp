/*
 * Compares easing shapes and keyframe curves with values worked out in advance. Both turn a time
 * into a value: an ease maps 0..1 to a fixed shape, while a curve runs through its own keys and
 * tangents. Times outside the range are held at the ends in both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;  // a point inside, where the shape shows
    float expected;
};

TEST(EaseTest, EveryShapeStartsAtZeroEndsAtOneAndHasItsShapeBetween) {
    // The in-out shapes are sampled at 0.25 because their middle is 0.5 whatever the family.
    // InOutQuad gives 2 * 0.25 * 0.25 = 0.125. Back and Elastic are expected to leave the 0..1
    // range.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE("ease #" + std::to_string(static_cast<int>(c.ease)));
        // The ends are compared exactly, so an eased value lands on its target with no rounding
        // left over.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f);
        // Just inside the ends it stays close to them: no jump at either end.
        EXPECT_NEAR(EaseValue(c.ease, 1e-4f), 0.0f, 2e-3f);
        // The exponential shapes need this much room: OutExpo is 1 - 2^-9.999 here, about 0.99902.
        EXPECT_NEAR(EaseValue(c.ease, 1.0f - 1e-4f), 1.0f, 2e-3f);
    }
    // Times outside 0..1 (a late frame) are held at the ends.
    EXPECT_EQ(EaseValue(Ease::OutBack, 1.5f), 1.0f);
    EXPECT_EQ(EaseValue(Ease::InElastic, -0.5f), 0.0f);
    // NaN fails ordinary comparisons, so it needs a defined result of its own, which is the start
    // value.
    EXPECT_EQ(EaseValue(Ease::InQuad, std::nanf("")), 0.0f);
}

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndHoldsOutside) {
    // A key lists its time, value, in tangent and out tangent.
    const AnimationCurve hill({{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 0, 0, 0}});
    // Tangents are slopes, multiplied by the segment length. In the 2 s case the middle weighs
    // each by 0.125, so 0.125 * 2 * 1 plus -0.125 * 2 * -1 gives 0.5. The quarter of the ease
    // in-out is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const CurveCase cases[] = {
        {"default is the identity line", AnimationCurve(), 0.25f, 0.25f},
        {"default held below", AnimationCurve(), -1.0f, 0.0f},
        {"default held above", AnimationCurve(), 2.0f, 1.0f},
        {"linear helper", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
        {"linear held above", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"exact on a middle key", hill, 1.0f, 2.0f},
        {"second segment of uneven length", hill, 2.0f, 1.0f},
        {"out tangent lifts the start", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
        {"tangents scale with a longer segment", AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}),
         1.0f, 0.5f},
        {"no keys", AnimationCurve(std::vector<Keyframe>{}), 0.5f, 0.0f},
        {"one key", AnimationCurve({{0.5f, 3, 0, 0}}), 0.0f, 3.0f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-6f);
    }
    // Keys out of order still give finite values.
    const AnimationCurve shuffled({{1, 1, 0, 0}, {0, 5, 0, 0}, {2, 0, 0, 0}});
    // Only finiteness is promised for such keys, not a particular value.
    for (float t : {0.0f, 0.5f, 1.5f}) EXPECT_TRUE(std::isfinite(shuffled.Evaluate(t)));
}

}  // namespace
