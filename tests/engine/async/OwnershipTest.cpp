// Tasks bound to an owner: when the owner goes while they wait they never
// resume, their frames are destroyed and their awaiters are told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Async.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Owner : Component {};

// A local whose destruction the test sees, with whether the owner was still there.
struct Witness {
    int* destroyed;
    Ref<Owner> owner;
    bool* ownerAlive;
    ~Witness() {
        ++*destroyed;
        if (ownerAlive) *ownerAlive = bool(owner);
    }
};

struct Probe {
    int destroyed = 0;
    bool resumed = false;
    bool ownerAliveAtDestruction = false;
    std::string outcome;  // what the unbound awaiter saw
};

Task<int> WaitsLong(Probe* p, Ref<Owner> owner) {
    Witness w{&p->destroyed, owner, &p->ownerAliveAtDestruction};
    co_await Delay(10.0f);
    p->resumed = true;
    co_return 1;
}

Task<> Awaits(Task<int> inner, Probe* p) {
    try {
        co_await std::move(inner);
        p->outcome = "completed";
    } catch (const TaskCanceled&) {
        p->outcome = "canceled";
    }
}

// A scene with an owner component on a child object.
struct World {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Play");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& object = scene.CreateObject("object", &parent.transform());
    Owner& owner = object.AddComponent<Owner>();
};

struct OwnershipTest : ::testing::Test, World {};

TEST(TaskOwnerTest, GoneWhileWaitingDestroysTheFrameAndTellsTheAwaiter) {
    enum class Bind { Component, Object, Scene };
    struct Case {
        const char* how;
        Bind bind;
        std::function<void(World&)> remove;
        bool ownerAliveAtDestruction;
    };
    const Case cases[] = {
        {"component destroyed", Bind::Component,
         [](World& t) { t.engine.scenes().Destroy(t.owner); }, false},
        {"its object destroyed", Bind::Component,
         [](World& t) { t.engine.scenes().Destroy(t.object); }, false},
        {"its parent destroyed", Bind::Component,
         [](World& t) { t.engine.scenes().Destroy(t.parent); }, false},
        {"object destroyed at once", Bind::Object,
         [](World& t) { t.engine.scenes().DestroyImmediate(t.object); }, false},
        {"scene unloaded", Bind::Scene, [](World& t) { t.engine.scenes().UnloadScene(t.scene); },
         true},
        // Unloading cancels the scene's tasks before its objects are destroyed.
        {"component's scene unloaded", Bind::Component,
         [](World& t) { t.engine.scenes().UnloadScene(t.scene); }, true},
    };
    for (const Case& c : cases) {
        Probe p;  // outlives the world, whose frames point at it
        World t;
        Task<int> inner = WaitsLong(&p, Ref<Owner>(t.owner));
        if (c.bind == Bind::Component) inner = std::move(inner).BindTo(t.owner);
        if (c.bind == Bind::Object) inner = std::move(inner).BindTo(t.object);
        if (c.bind == Bind::Scene) inner = std::move(inner).BindTo(t.scene);
        Awaits(std::move(inner), &p).Forget();
        t.engine.Step(0.1f);
        c.remove(t);
        t.engine.Step(0.1f);
        EXPECT_EQ(p.destroyed, 1) << c.how;  // by the end of the frame the owner went in
        EXPECT_EQ(p.ownerAliveAtDestruction, c.ownerAliveAtDestruction) << c.how;
        t.engine.Step(0.1f);
        EXPECT_EQ(p.outcome, "canceled") << c.how;
        t.engine.StepFrames(40, 0.3f);
        EXPECT_FALSE(p.resumed) << c.how;
        EXPECT_EQ(t.engine.Get<AsyncSystem>().WaitingCount(), 0u) << c.how;
    }
}

TEST_F(OwnershipTest, TaskWhoseOwnerIsGoneBeforeItStartsNeverRuns) {
    Probe byComponent, byScene;
    Task<int> a = WaitsLong(&byComponent, nullptr).BindTo(owner);
    Scene& other = engine.scenes().CreateScene("Other");
    Task<int> b = WaitsLong(&byScene, nullptr).BindTo(other);
    engine.scenes().Destroy(object);
    engine.scenes().UnloadScene(other);
    engine.Step(0.1f);

    Awaits(std::move(a), &byComponent).Forget();
    std::string error;
    std::move(b).Then([](int) {},
                      [&](std::exception_ptr e) {
                          try {
                              std::rethrow_exception(e);
                          } catch (const TaskCanceled& c) {
                              error = c.what();
                          }
                      });
    EXPECT_EQ(byComponent.outcome, "canceled");
    EXPECT_EQ(error, "Task canceled");
    EXPECT_EQ(byComponent.destroyed + byScene.destroyed, 0);  // the bodies never ran
}

TEST_F(OwnershipTest, CancelingATaskTakesTheWholeChainUnderItQuietly) {
    Probe p;
    LogCapture log;
    Awaits(WaitsLong(&p, nullptr), &p).BindTo(owner).Forget();
    engine.Step(0.1f);
    engine.scenes().Destroy(object);
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(p.destroyed, 1);
    EXPECT_EQ(p.outcome, "");
    EXPECT_TRUE(log.Lines().empty());
}

// The child ends in the same resumption that destroys its awaiter's owner.
Task<> DestroysOwnerThenEnds(GameObject* object) {
    co_await NextFrame();
    object->scene().manager().DestroyImmediate(*object);
}

Task<> AwaitsThenTouches(GameObject* object, bool* resumed) {
    co_await DestroysOwnerThenEnds(object);
    *resumed = true;
}

TEST_F(OwnershipTest, ChildEndingDoesNotResumeAnAwaiterWhoseOwnerWent) {
    bool resumed = false;
    AwaitsThenTouches(&object, &resumed).BindTo(owner).Forget();
    engine.StepFrames(3, 0.1f);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.Get<AsyncSystem>().WaitingCount(), 0u);
}

Task<> WaitsForever(int* destroyed, bool* resumed, TaskSource<int> never) {
    Witness w{destroyed, nullptr, nullptr};
    co_await never.GetTask();
    *resumed = true;
}

Task<> SpinsForever(int* destroyed) {
    Witness w{destroyed, nullptr, nullptr};
    for (;;) co_await NextFrame();
}

TEST(AsyncShutdownTest, DestroyingTheEngineDestroysWaitingTasksWithoutResuming) {
    int destroyed = 0;
    bool resumed = false;
    Probe held;
    Task<int> unstarted;
    {
        Engine engine;
        GameObject& o = engine.scenes().CreateScene("s").CreateObject("o");
        Owner& owner = o.AddComponent<Owner>();
        TaskSource<int> never;
        WaitsForever(&destroyed, &resumed, never).Forget();
        WaitsForever(&destroyed, &resumed, never).Then([&] { resumed = true; });
        StartRoutine(owner, SpinsForever(&destroyed));
        Awaits(WaitsLong(&held, nullptr), &held).BindTo(o).Forget();
        // The scene that survives loads is never unloaded, only torn down with the engine.
        unstarted = WaitsLong(&held, nullptr).BindTo(engine.scenes().PersistentScene());
        engine.StepFrames(2, 0.1f);
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(held.destroyed, 1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(held.outcome, "");

    // A bound task that outlived its engine never runs in the next one.
    Engine next;
    bool canceled = false;
    std::move(unstarted).Then([](int) {}, [&](std::exception_ptr) { canceled = true; });
    EXPECT_TRUE(canceled);
}

}  // namespace
