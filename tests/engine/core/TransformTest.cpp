/*
 * Checks that world position, rotation and scale stay right when something higher in the hierarchy
 * changes, and that versions and watchers report such changes. The fixture builds a chain of three
 * objects and a separate root, which the tests move, turn, scale and reparent. World values are
 * cached, so a missed refresh can only show after an earlier read. In the table test each case
 * starts from the state the one before it left, so the order of the cases matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct CountingWatcher : TransformWatcher {
    int calls = 0;
    void OnTransformChanged() override { ++calls; }
};

// A root with a child and a grandchild, and an unrelated root beside them.
class TransformTest : public ::testing::Test {
protected:
    // Without rotation or scale the offsets simply add up, which puts the grandchild at (1, 2, 3)
    // in the world.
    TransformTest() {
        root.transform().SetPosition({1, 0, 0});
        child.transform().SetLocalPosition({0, 2, 0});
        grandchild.transform().SetLocalPosition({0, 0, 3});
    }
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Transforms");
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.transform());
    GameObject& grandchild = scene.CreateObject("grandchild", &child.transform());
    GameObject& other = scene.CreateObject("other");
};

// Compares by distance because rotated vectors carry rounding errors. On failure only the first
// vector is printed.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f) << a.x << "," << a.y << "," << a.z;
}

TEST_F(TransformTest, WorldRotationAndScaleFollowEveryChangeAboveOnceRead) {
    Transform& g = grandchild.transform();
    // Read first, so the cached values have to be refreshed by what follows.
    EXPECT_EQ(g.LossyScale(), glm::vec3(1.0f));
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    root.transform().SetRotation(quarter);
    child.transform().SetLocalScale({2, 2, 2});
    ExpectNear(g.Rotation() * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(g.LossyScale(), {2, 2, 2});
    // The child's offset (0, 2, 0) lies along the axis of the turn and stays as it is. The
    // grandchild's (0, 0, 3) is doubled to (0, 0, 6) by the child's scale and turned to (6, 0, 0),
    // which gives (7, 2, 0) in all.
    ExpectNear(g.Position(), glm::vec3(1, 2, 0) + quarter * glm::vec3(0, 0, 6));

    // The constructor takes w first, so this is the identity rotation.
    root.transform().SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(g.Rotation() * glm::vec3(0, 0, 1), {0, 0, 1});

    // Under a new parent, without keeping the world pose: the new parent's values count.
    other.transform().SetRotation(quarter);
    other.transform().SetLocalScale({3, 3, 3});
    g.SetParent(&other.transform(), false);
    ExpectNear(g.Rotation() * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(g.LossyScale(), {3, 3, 3});
    // With no parent, and the world pose not kept, the untouched local scale of 1 is also the
    // world scale.
    g.SetParent(nullptr, false);
    ExpectNear(g.LossyScale(), {1, 1, 1});
}

TEST_F(TransformTest, VersionChangesWithTheWorldPoseOnlyAndWatchersHearOfIt) {
    CountingWatcher atChild, atGrandchild;
    child.transform().Watch(atChild);
    grandchild.transform().Watch(atGrandchild);
    // If the second registration counted, each change would add two calls and fail the exact
    // comparison in the loop.
    grandchild.transform().Watch(atGrandchild);  // once is enough
    struct Case {
        std::string what;
        std::function<void()> change;
        bool childChanges, grandchildChanges;
    };
    const Case cases[] = {
        {"the root moves",
         [&] {
             root.transform().SetPosition({5, 0, 0});
         },
         true, true},
        {"the root turns",
         [&] {
             root.transform().SetEulerAngles({0, 30, 0});
         },
         true, true},
        {"the root scales",
         [&] {
             root.transform().SetLocalScale({2, 1, 1});
         },
         true, true},
        {"the grandchild moves",
         [&] {
             // Changes travel downwards only, so the child above keeps its version and its watcher
             // stays quiet.
             grandchild.transform().SetLocalPosition({1, 1, 1});
         },
         false, true},
        {"the child changes parent", [&] { child.transform().SetParent(&other.transform()); }, true,
         true},
        {"the new parent moves",
         [&] {
             // The case before made other the parent of child, so its moves now reach both. By the
             // same token the last case expects nothing when root moves.
             other.transform().SetPosition({0, 0, 9});
         },
         true, true},
        {"a read", [&] { (void)grandchild.transform().Position(); }, false, false},
        {"the old parent moves",
         [&] {
             root.transform().SetPosition({0, 7, 0});
         },
         false, false},
    };
    for (const Case& c : cases) {
        const uint64_t childVersion = child.transform().Version();
        const uint64_t grandchildVersion = grandchild.transform().Version();
        const int childCalls = atChild.calls, grandchildCalls = atGrandchild.calls;
        c.change();
        EXPECT_EQ(child.transform().Version() != childVersion, c.childChanges) << c.what;
        EXPECT_EQ(grandchild.transform().Version() != grandchildVersion, c.grandchildChanges)
            << c.what;
        EXPECT_EQ(atChild.calls > childCalls, c.childChanges) << c.what;
        // Exactly one call per change is required here, whereas the child's watcher is only
        // checked for at least one.
        EXPECT_EQ(atGrandchild.calls == grandchildCalls + 1, c.grandchildChanges) << c.what;
    }

    // A layer concerns its own object; a destruction the whole subtree, at once.
    const int childCalls = atChild.calls, grandchildCalls = atGrandchild.calls;
    grandchild.SetLayer(4);
    // Setting the same layer again is not a change, so the two calls together notify once.
    grandchild.SetLayer(4);
    EXPECT_EQ(atChild.calls, childCalls);
    EXPECT_EQ(atGrandchild.calls, grandchildCalls + 1);
    // Taken off before the destruction, so this count must stand still while the grandchild's
    // rises inside Destroy, before any Step.
    child.transform().Unwatch(atChild);
    engine.scenes().Destroy(child);
    EXPECT_EQ(atChild.calls, childCalls);
    EXPECT_EQ(atGrandchild.calls, grandchildCalls + 2);
    // The object can still be used because its removal waits for the end of the frame. The
    // watchers are locals that the fixture's engine outlives, so they are taken off before they go
    // out of scope.
    grandchild.transform().Unwatch(atGrandchild);
}

}  // namespace
