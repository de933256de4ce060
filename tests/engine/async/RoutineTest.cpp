// Per-frame routines: they run once per frame while their component is
// enabled and active, and stop for good when it is disabled or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/async/Async.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Witness {
    int* destroyed;
    ~Witness() { ++*destroyed; }
};

// Counts live outside the component, so they can be read after it is destroyed.
struct Counts {
    int frames = 0;
    int destroyed = 0;
};

struct Spinner : Component {
    Counts* counts = nullptr;
    Task<> Spin() {
        Witness w{&counts->destroyed};
        for (;;) {
            ++counts->frames;
            co_await NextFrame();
        }
    }
    Task<> StopsItself() {
        Witness w{&counts->destroyed};
        ++counts->frames;
        SetEnabled(false);
        ++counts->frames;  // goes on to its next wait
        co_await NextFrame();
        ++counts->frames;
    }
};

struct World {
    Counts counts;
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& object = scene.CreateObject("object", &parent.transform());
    Spinner& spinner = object.AddComponent<Spinner>();
    Ref<Spinner> spinnerRef{spinner};
    Ref<GameObject> objectRef{object};
    World() { spinner.counts = &counts; }
};

TEST(RoutineTest, StopsForGoodWhenItsComponentIsDisabledOrDestroyed) {
    struct Case {
        const char* how;
        std::function<void(World&, RoutineHandle)> stop;
        int frames;  // counted in all
    };
    const Case cases[] = {
        {"component disabled", [](World& w, RoutineHandle) { w.spinner.SetEnabled(false); }, 3},
        {"disabled and enabled again",
         [](World& w, RoutineHandle) {
             w.spinner.SetEnabled(false);
             w.spinner.SetEnabled(true);
         },
         3},
        {"object deactivated", [](World& w, RoutineHandle) { w.object.SetActive(false); }, 3},
        {"parent deactivated", [](World& w, RoutineHandle) { w.parent.SetActive(false); }, 3},
        {"stopped by handle", [](World&, RoutineHandle h) { StopRoutine(h); }, 3},
        {"all stopped", [](World& w, RoutineHandle) { StopAllRoutines(w.spinner); }, 3},
        // Destruction waits for the end of the frame, so that frame still runs it.
        {"component destroyed",
         [](World& w, RoutineHandle) { w.engine.scenes().Destroy(w.spinner); }, 4},
        {"object destroyed", [](World& w, RoutineHandle) { w.engine.scenes().Destroy(w.object); },
         4},
    };
    for (const Case& c : cases) {
        World w;
        RoutineHandle h = StartRoutine(w.spinner, w.spinner.Spin());
        w.engine.StepFrames(2, 0.1f);
        ASSERT_EQ(w.counts.frames, 3);
        c.stop(w, h);
        w.engine.StepFrames(3, 0.1f);
        // Coming back does not bring the routine back.
        if (w.objectRef) w.object.SetActive(true);
        w.parent.SetActive(true);
        if (w.spinnerRef) w.spinner.SetEnabled(true);
        w.engine.StepFrames(2, 0.1f);
        EXPECT_EQ(w.counts.frames, c.frames) << c.how;
        EXPECT_EQ(w.counts.destroyed, 1) << c.how;
        EXPECT_FALSE(IsRoutineRunning(h)) << c.how;
    }
}

TEST(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    World w;
    RoutineHandle first = StartRoutine(w.spinner, w.spinner.Spin());
    RoutineHandle second = StartRoutine(w.spinner, w.spinner.Spin());
    w.engine.Step(0.1f);
    StopRoutine(first);
    w.engine.StepFrames(2, 0.1f);
    EXPECT_EQ(w.counts.frames, 2 + 2 + 2);  // both at start and in frame 1, then one
    EXPECT_FALSE(IsRoutineRunning(first));
    EXPECT_TRUE(IsRoutineRunning(second));
}

TEST(RoutineTest, RoutineThatDisablesItsComponentStopsAtItsNextWait) {
    World w;
    RoutineHandle h = StartRoutine(w.spinner, w.spinner.StopsItself());
    EXPECT_EQ(w.counts.frames, 2);
    EXPECT_EQ(w.counts.destroyed, 1);
    w.spinner.SetEnabled(true);
    w.engine.StepFrames(2, 0.1f);
    EXPECT_EQ(w.counts.frames, 2);
    EXPECT_FALSE(IsRoutineRunning(h));
}

TEST(RoutineTest, DoesNotStartOnADisabledComponent) {
    World w;
    w.spinner.SetEnabled(false);
    LogCapture log;
    RoutineHandle h = StartRoutine(w.spinner, w.spinner.Spin());
    EXPECT_FALSE(h);
    EXPECT_EQ(w.counts.frames, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].first, LogLevel::Error);
    EXPECT_TRUE(log.Contains("'object'"));
}

}  // namespace
