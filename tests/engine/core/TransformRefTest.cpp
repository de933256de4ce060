#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

TEST(TransformRefTest, FollowsItsObjectAndReadsEmptyOnceItIsGone) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    Ref<Transform> ra = a.transform();
    Ref<Transform> rb = &b.transform();
    EXPECT_EQ(ra.Get(), &a.transform());
    EXPECT_EQ(&rb->gameObject(), &b);
    EXPECT_FALSE(ra == rb);
    EXPECT_FALSE(Ref<Transform>(nullptr));

    engine.scenes().Destroy(a);
    EXPECT_TRUE(ra);  // destruction is deferred to the end of the frame
    engine.Step(0.0f);
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.Get(), nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject& c = scene.CreateObject("c");
    EXPECT_FALSE(ra);
    EXPECT_EQ(Ref<Transform>(c.transform()).Get(), &c.transform());
}
