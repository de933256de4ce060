// When waiting tasks resume: frame by frame, in the order they began waiting,
// on scaled or unscaled time, or when a condition holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Async.h"

using namespace engine;

namespace {

enum class Kind { NextFrame, Delay, Unscaled, UntilFrame };

struct Wait {
    std::string name;
    Kind kind;
    float arg = 0;  // seconds, or the frame from which the condition holds
};

Task<> Waiter(Wait w, Engine* engine, std::vector<std::string>* log) {
    const Time& time = engine->time();
    switch (w.kind) {
        case Kind::NextFrame:
            co_await NextFrame();
            break;
        case Kind::Delay:
            co_await Delay(w.arg);
            break;
        case Kind::Unscaled:
            co_await DelayUnscaled(w.arg);
            break;
        case Kind::UntilFrame: {
            const int64_t from = int64_t(w.arg);
            co_await WaitUntil([&time, from] { return time.frameCount() >= from; });
            break;
        }
    }
    log->push_back(std::to_string(time.frameCount()) + ":" + w.name);
}

TEST(SchedulerTest, ResumesInTheOrderWaitsBegan) {
    struct Case {
        std::vector<Wait> started;
        std::vector<std::string> expected;  // frame:name, in resumption order
    };
    const Case cases[] = {
        {{{"a", Kind::NextFrame}, {"b", Kind::Delay, 0.1f}, {"c", Kind::UntilFrame, 1}},
         {"1:a", "1:b", "1:c"}},
        {{{"c", Kind::UntilFrame, 1}, {"b", Kind::Unscaled, 0.1f}, {"a", Kind::NextFrame}},
         {"1:c", "1:b", "1:a"}},
        {{{"b", Kind::Delay, 0.2f},
          {"a", Kind::NextFrame},
          {"c", Kind::UntilFrame, 2},
          {"d", Kind::NextFrame}},
         {"1:a", "1:d", "2:b", "2:c"}},
        // A condition that already holds does not wait at all.
        {{{"a", Kind::NextFrame}, {"c", Kind::UntilFrame, 0}}, {"0:c", "1:a"}},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<std::string> log;
        for (const Wait& w : c.started) Waiter(w, &engine, &log).Forget();
        engine.StepFrames(3, 0.1f);
        EXPECT_EQ(log, c.expected) << "first: " << c.started.front().name;
    }
}

// Starts a task from a component's Update, which runs before the scheduler in
// the same frame, so a same-frame resumption would show.
struct StartsInUpdate : Component {
    std::vector<int64_t>* resumedIn = nullptr;
    bool started = false;
    static Task<> Body(Engine* e, std::vector<int64_t>* out) {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            out->push_back(e->time().frameCount());
        }
    }
    void Update() override {
        if (started) return;
        started = true;
        Body(&engine(), resumedIn).Forget();
    }
};

TEST(SchedulerTest, NextFrameNeverResumesInTheSameFrame) {
    Engine engine;
    std::vector<int64_t> resumedIn;
    engine.scenes().CreateScene("s").CreateObject("o").AddComponent<StartsInUpdate>().resumedIn =
        &resumedIn;
    engine.StepFrames(5, 0.1f);  // started in frame 1
    EXPECT_EQ(resumedIn, (std::vector<int64_t>{2, 3, 4}));
}

Task<> RecordsDelayEnd(float seconds, Engine* engine, int64_t* endedIn) {
    co_await Delay(seconds);
    *endedIn = engine->time().frameCount();
}

// Frames a delay takes when it begins after `framesBefore` frames.
int64_t FramesOfDelay(float seconds, float step, int framesBefore = 0) {
    Engine engine;
    engine.StepFrames(framesBefore, step);
    int64_t endedIn = -1;
    RecordsDelayEnd(seconds, &engine, &endedIn).Forget();
    for (int i = 0; i < 200 && endedIn < 0; ++i) engine.Step(step);
    return endedIn - framesBefore;
}

TEST(SchedulerTest, DelayEndsOnTheFrameItsTimeIsReached) {
    struct Case {
        float seconds, step;
        int64_t frames;
    };
    const Case cases[] = {
        {0.5f, 0.1f, 5},      {0.3f, 0.1f, 3},  {0.25f, 0.1f, 3},
        {1.0f, 1 / 60.f, 60}, {0.7f, 0.35f, 3},  // 0.35 is clamped to the longest frame, 1/3 s
        {0.0f, 0.1f, 1},      {-1.0f, 0.1f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0.1f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesOfDelay(c.seconds, c.step), c.frames) << c.seconds << " by " << c.step;
        EXPECT_EQ(FramesOfDelay(c.seconds, c.step, 7), c.frames) << "later start " << c.seconds;
    }
}

TEST(SchedulerTest, TimeScaleZeroFreezesDelayButNotUnscaledDelay) {
    Engine engine;
    std::vector<std::string> log;
    engine.time().SetTimeScale(0.0f);
    Waiter({"scaled", Kind::Delay, 0.2f}, &engine, &log).Forget();
    Waiter({"unscaled", Kind::Unscaled, 0.2f}, &engine, &log).Forget();
    engine.StepFrames(10, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"2:unscaled"}));
    engine.time().SetTimeScale(1.0f);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"2:unscaled", "12:scaled"}));
}

Task<> WaitsWhileBusyThenFails(bool* busy, int* checks, std::string* out) {
    co_await WaitWhile([busy, checks] {
        ++*checks;
        return *busy;
    });
    *out += "free;";
    try {
        int calls = 0;
        co_await WaitUntil([&calls] {
            if (++calls == 2) throw std::runtime_error("bad state");
            return false;
        });
    } catch (const std::runtime_error& e) {
        *out += e.what();
    }
}

TEST(SchedulerTest, WaitWhileAndAThrowingCondition) {
    Engine engine;
    bool busy = true;
    int checks = 0;
    std::string outcome;
    WaitsWhileBusyThenFails(&busy, &checks, &outcome).Forget();
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(checks, 3);  // once when it began, then once per frame
    busy = false;
    engine.Step(0.1f);
    EXPECT_EQ(outcome, "free;");
    engine.Step(0.1f);
    EXPECT_EQ(outcome, "free;bad state");
}

}  // namespace
