/*
 * Runs tweens of position, scale and rotation on children of a moved and turned parent, and checks
 * them halfway and at the end. The parent makes local and world values differ, so a tween working
 * in the wrong space gives a wrong result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using engine::testing::TweenTest;

namespace {

bool SameRotation(const glm::quat& p, const glm::quat& q) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The dot is the cosine of half the angle between them, which makes the tolerance
    // about half a degree.
    return std::abs(glm::dot(p, q)) > 1.0f - 1e-5f;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One tween to start and the checks for 0.5 s and 1 s; each tween in the table lasts 1 s.
struct TransformCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<void(const Transform&)> expectHalfway;
    std::function<void(const Transform&)> expectEnd;
};

TEST_F(TweenTest, TransformTweensMoveScaleAndRotateUnderARotatedParent) {
    Scene& scene = engine.scenes().CreateScene("Test");
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    // A child with no rotation of its own therefore faces 90 degrees in world space and sits at
    // (5, 0, 0).
    parent.transform().SetLocalRotation(Transform::FromEuler({0, 90, 0}));
    const glm::quat quarterTurn = Transform::FromEuler({0, 90, 0});

    // Local results are compared exactly at the end, while world ones go through the parent's
    // transform and need a tolerance. The world rotation runs from 90 degrees to the identity, so
    // its middle is 45.
    const TransformCase cases[] = {
        {"local position",
         [](Transform& t) {
             return TweenLocalPosition(t, {2, 0, 0}, 1.0f);
         },
         [](const Transform& t) {
             ExpectNear(t.LocalPosition(), {1, 0, 0});
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), glm::vec3(2, 0, 0)); }},
        {"world position",
         [](Transform& t) {
             return TweenPosition(t, {5, 4, 0}, 1.0f);
         },
         [](const Transform& t) {
             ExpectNear(t.Position(), {5, 2, 0});
         },
         [](const Transform& t) {
             ExpectNear(t.Position(), {5, 4, 0});
         }},
        {"uniform scale", [](Transform& t) { return TweenScale(t, 3.0f, 1.0f); },
         [](const Transform& t) { ExpectNear(t.LocalScale(), glm::vec3(2)); },
         [](const Transform& t) { EXPECT_EQ(t.LocalScale(), glm::vec3(3)); }},
        {"vector scale", [](Transform& t) { return TweenScale(t, glm::vec3(1, 3, 5), 1.0f); },
         [](const Transform& t) {
             ExpectNear(t.LocalScale(), {1, 2, 3});
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalScale(), glm::vec3(1, 3, 5)); }},
        {"local rotation", [&](Transform& t) { return TweenLocalRotation(t, quarterTurn, 1.0f); },
         [](const Transform& t) {
             EXPECT_TRUE(SameRotation(t.LocalRotation(), Transform::FromEuler({0, 45, 0})));
         },
         [&](const Transform& t) { EXPECT_TRUE(SameRotation(t.LocalRotation(), quarterTurn)); }},
        {"world rotation",
         [](Transform& t) { return TweenRotation(t, glm::quat(1, 0, 0, 0), 1.0f); },
         [](const Transform& t) {
             EXPECT_TRUE(SameRotation(t.Rotation(), Transform::FromEuler({0, 45, 0})));
         },
         [](const Transform& t) {
             EXPECT_TRUE(SameRotation(t.Rotation(), glm::quat(1, 0, 0, 0)));
         }},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new child for each case starts at local zero, scale 1 and no rotation, which the
        // halfway values rely on: a scale from 1 to 3 is 2 in the middle.
        GameObject& child = scene.CreateObject("child", &parent.transform());
        // The returned tween is not kept; it goes on running without a handle.
        c.start(child.transform());
        // Quarter seconds are exact in binary, so four of them add up to exactly 1 s and the last
        // frame reaches the end.
        engine.Step(0.25f);
        engine.Step(0.25f);
        c.expectHalfway(child.transform());
        engine.Step(0.25f);
        engine.Step(0.25f);
        c.expectEnd(child.transform());
    }
}

}  // namespace
