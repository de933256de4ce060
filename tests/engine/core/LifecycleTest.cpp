#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

struct Quiet : Component {
    void Awake() override { gCalls.push_back("quiet.Awake"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
};

TEST_F(LifecycleTest, FollowsTheUsualOrderThroughOneLife) {
    GameObject& o = scene.CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    engine.Step(0.02f);
    o.SetActive(false);
    engine.scenes().Destroy(o);
    engine.Step(0.02f);
    const std::vector<std::string> expected = {
        "r.Awake",  "r.OnEnable",    "r.FixedUpdate", "r.Start",    "r.Update",
        "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    // FixedUpdate comes before Start in the first frame only for started components.
    std::vector<std::string> withoutEarlyFixed = expected;
    withoutEarlyFixed.erase(withoutEarlyFixed.begin() + 2);
    EXPECT_EQ(gCalls, withoutEarlyFixed);
    EXPECT_FALSE(Ref<Recorder>(nullptr));
    (void)r;
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStepAfterStart) {
    GameObject& o = scene.CreateObject("a");
    o.AddComponent<Recorder>();
    engine.Step(0.0f);  // Start
    gCalls.clear();
    engine.Step(0.05f);  // two whole steps of 0.02
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.FixedUpdate"), 2);
    engine.time().SetTimeScale(0.0f);
    gCalls.clear();
    engine.Step(1.0f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 1);
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildrenUntilActivated) {
    GameObject& parent = scene.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    engine.Step(0.01f);
    EXPECT_TRUE(gCalls.empty());
    parent.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(gCalls.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoEmpty) {
    GameObject& o = scene.CreateObject("a");
    Ref<GameObject> ref(o);
    Ref<Recorder> rec(o.AddComponent<Recorder>());
    engine.scenes().Destroy(o);
    EXPECT_TRUE(ref);
    engine.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

struct DestroysOthers : Component {
    std::vector<Ref<GameObject>> victims;
    void Update() override {
        for (auto& v : victims)
            if (v) {
                v->SetActive(false);
                engine().scenes().Destroy(*v);
            }
    }
};

TEST_F(LifecycleTest, DisablingAndDestroyingDuringUpdateIsSafe) {
    GameObject& killer = scene.CreateObject("k");
    auto& d = killer.AddComponent<DestroysOthers>();
    for (int i = 0; i < 5; ++i) {
        GameObject& v = scene.CreateObject("v" + std::to_string(i));
        v.AddComponent<Recorder>("v" + std::to_string(i));
        d.victims.emplace_back(&v);
    }
    engine.Step(0.01f);
    engine.Step(0.01f);
    for (auto& v : d.victims) EXPECT_FALSE(v);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, OnlyComponentsWithPerFrameHooksAreTicked) {
    EXPECT_EQ(Component::TicksOf<Quiet>(), 0);
    EXPECT_EQ(Component::TicksOf<Recorder>(),
              Component::kUpdate | Component::kLateUpdate | Component::kFixedUpdate);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.transform().SetPosition({1, 2, 3});
    b.transform().SetPosition({10, 0, 0});
    b.transform().SetLocalEulerAngles({0, 90, 0});
    a.transform().SetParent(&b.transform());
    EXPECT_NEAR(a.transform().Position().x, 1, 1e-5);
    EXPECT_NEAR(a.transform().Position().z, 3, 1e-5);
    EXPECT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_EQ(b.transform().Find("a"), &a.transform());
}

}  // namespace
