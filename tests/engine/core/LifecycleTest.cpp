/*
 * Pins the order in which component hooks run while objects are created, enabled, stepped,
 * disabled and destroyed. Recorder components append their tag and the hook's name to one global
 * list, which the tests compare with the expected sequence after driving an Engine through Step.
 * Awake and OnEnable run as soon as a component becomes active, Start waits for the next step, and
 * destruction waits for the end of a step. Other tests cover handles, tick flags and the world
 * pose on reparenting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Shared by the recorders of every engine in this file, so it has to be emptied before each
// sequence: SetUp does it per test, the table test per case.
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
    // Has to stay below engine: members are initialised in order of declaration, and this one uses
    // it.
    Scene& scene = engine.scenes().CreateScene("Test");
};

struct OrderCase {
    const char* name;
    std::function<void(Engine&, Scene&)> run;
    std::vector<std::string> expected;
};

TEST_F(LifecycleTest, HooksRunInTheUsualOrder) {
    const std::vector<OrderCase> cases = {
        {"one life",
         [](Engine& e, Scene& s) {
             GameObject& o = s.CreateObject("a");
             o.AddComponent<Recorder>();
             // Although 0.02 is one whole fixed step, no FixedUpdate is expected. The fixed phase
             // comes before Start within a frame, and a component that has not started is left out
             // of it.
             e.Step(0.02f);
             e.scenes().Destroy(o);
             e.Step(0.0f);
         },
         // Destroy takes effect at the end of the frame after the call.
         {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
          "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        {"fixed step after start",
         [](Engine& e, Scene& s) {
             s.CreateObject("a").AddComponent<Recorder>();
             // A step of zero length runs Start but no fixed step, so the following 0.02 gives
             // exactly one FixedUpdate, ahead of Update.
             e.Step(0.0f);
             e.Step(0.02f);
         },
         {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate",
          "r.Update", "r.LateUpdate"}},
        {"disabled component still wakes but is not enabled or started",
         [](Engine& e, Scene& s) {
             GameObject& o = s.CreateObject("a");
             // Deactivated first, because AddComponent on an active object would call Awake and
             // OnEnable at once, before SetEnabled(false) could take effect.
             o.SetActive(false);
             o.AddComponent<Recorder>().SetEnabled(false);
             o.SetActive(true);
             e.Step(0.02f);
         },
         {"r.Awake"}},
        {"enable later starts once",
         [](Engine& e, Scene& s) {
             GameObject& o = s.CreateObject("a");
             auto& r = o.AddComponent<Recorder>();
             // Awake and OnEnable have already run here, but Start is still pending. It runs in
             // the first step after enabling, and the later off and on adds only OnDisable and
             // OnEnable.
             r.SetEnabled(false);
             e.Step(0.0f);
             r.SetEnabled(true);
             e.Step(0.0f);
             r.SetEnabled(false);
             r.SetEnabled(true);
             e.Step(0.0f);
         },
         {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
          "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}},
        {"destroy a never-awoken object calls nothing",
         [](Engine& e, Scene& s) {
             GameObject& o = s.CreateObject("a");
             // The object is never active, so Awake does not run, and OnDisable and OnDestroy are
             // then not owed either.
             o.SetActive(false);
             o.AddComponent<Recorder>();
             e.scenes().Destroy(o);
             e.Step(0.0f);
         },
         {}},
        {"parent and child wake parent first and are destroyed together",
         [](Engine& e, Scene& s) {
             GameObject& p = s.CreateObject("p");
             p.SetActive(false);
             // The child's recorder is added before the parent's, so p coming ahead of c does not
             // follow the order in which components were added.
             s.CreateObject("c", &p.transform()).AddComponent<Recorder>("c");
             p.AddComponent<Recorder>("p");
             p.SetActive(true);
             // Called before the step, yet Start, Update and LateUpdate still run in that frame.
             // At its end both components are disabled before either gets OnDestroy.
             e.scenes().Destroy(p);
             e.Step(0.0f);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update",
          "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
          "p.OnDestroy", "c.OnDestroy"}},
    };
    for (const OrderCase& c : cases) {
        Engine e;
        Scene& s = e.scenes().CreateScene("Case");
        gCalls.clear();
        c.run(e, s);
        EXPECT_EQ(gCalls, c.expected) << c.name;
    }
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
    // With a time scale of zero even a full second adds no fixed steps, while Update still runs
    // once per frame.
    engine.Step(1.0f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 1);
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildrenUntilActivated) {
    GameObject& parent = scene.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    // ActiveSelf is the object's own flag, and ActiveInHierarchy also depends on its ancestors, so
    // the two differ here.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    engine.Step(0.01f);
    EXPECT_TRUE(gCalls.empty());
    parent.SetActive(true);
    // The child wakes inside SetActive, with no step in between.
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
    // The handle to the component goes empty together with the one to its object.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Switches off and destroys other objects from within Update, while the frame is still being run.
// The handle check matters from the second frame on, when the victims are gone and must not be
// dereferenced.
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
    // Only the killer is left of the six objects.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, OnlyComponentsWithPerFrameHooksAreTicked) {
    // The mask reflects which per-frame hooks a type overrides. Quiet has only Awake, which is not
    // one of them, so its mask is 0.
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
    // SetParent keeps the world pose by default, so the local values of a have to make up for both
    // the offset and the 90 degree turn of b. That takes rotation arithmetic, hence the tolerance.
    EXPECT_NEAR(a.transform().Position().x, 1, 1e-5);
    EXPECT_NEAR(a.transform().Position().z, 3, 1e-5);
    EXPECT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_EQ(b.transform().Find("a"), &a.transform());
}

}  // namespace
