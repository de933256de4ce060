// Work on other threads: RunOnWorker and the main-thread post queue. The
// tests wait by stepping the engine a bounded number of frames.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/async/Async.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Steps until `done` holds or the bound is reached; a worker needs a few frames.
bool StepUntil(Engine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 200000 && !done(); ++i) {
        engine.Step(0.01f);
        std::this_thread::yield();
    }
    return done();
}

// Blocks the worker until stop is requested.
int WaitForStop(std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    cv.wait(lock, stop, [] { return false; });
    return -1;
}

struct Witness {
    int* destroyed;
    ~Witness() { ++*destroyed; }
};

Task<std::string> FetchOnWorker(std::thread::id* worker, std::thread::id* resumed) {
    // Named first: GCC 12 mangles a lambda with non-trivial captures made inside co_await.
    auto job = [worker, text = std::string("forty-two, a text too long to be stored inline")] {
        *worker = std::this_thread::get_id();
        return text;
    };
    std::string r = co_await RunOnWorker(std::move(job));
    *resumed = std::this_thread::get_id();
    co_return r;
}

TEST(WorkerTest, ResultComesBackToTheMainThread) {
    Engine engine;
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id workerId, resumedOn;
    std::optional<std::string> result;
    FetchOnWorker(&workerId, &resumedOn).Then([&](std::string s) { result = std::move(s); });
    ASSERT_TRUE(StepUntil(engine, [&] { return result.has_value(); }));
    EXPECT_EQ(*result, "forty-two, a text too long to be stored inline");
    EXPECT_NE(workerId, mainId);
    EXPECT_EQ(resumedOn, mainId);
    EXPECT_EQ(engine.Get<AsyncSystem>().WorkerCount(), 0u);  // joined before resuming
}

Task<> CatchesWorkerFailure(std::string* out) {
    try {
        co_await RunOnWorker([] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
        *out = e.what();
    }
}

TEST(WorkerTest, ExceptionComesBackToTheAwaiter) {
    Engine engine;
    std::string caught;
    CatchesWorkerFailure(&caught).Forget();
    ASSERT_TRUE(StepUntil(engine, [&] { return !caught.empty(); }));
    EXPECT_EQ(caught, "disk full");
}

Task<> WaitsForWorker(int* destroyed, bool* resumed) {
    Witness w{destroyed};
    co_await RunOnWorker(WaitForStop);
    *resumed = true;
}

TEST(WorkerTest, AwaiterWhoseOwnerGoesStopsTheJobAndDropsItsResult) {
    Engine engine;
    GameObject& o = engine.scenes().CreateScene("s").CreateObject("o");
    int destroyed = 0;
    bool resumed = false;
    WaitsForWorker(&destroyed, &resumed).BindTo(o).Forget();
    AsyncSystem& async = engine.Get<AsyncSystem>();
    EXPECT_EQ(async.WorkerCount(), 1u);
    engine.scenes().Destroy(o);
    engine.Step(0.01f);
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
    EXPECT_FALSE(resumed);
}

Task<> WaitsForLongJob(int* destroyed, bool* resumed, std::atomic<bool>* ended) {
    Witness w{destroyed};
    auto job = [ended](std::stop_token stop) {
        WaitForStop(stop);
        *ended = true;
        return std::string("a result nobody will read, long enough to be on the heap");
    };
    co_await RunOnWorker(std::move(job));
    *resumed = true;
}

TEST(WorkerTest, DestroyingTheEngineStopsAndJoinsRunningJobs) {
    int destroyed = 0;
    bool resumed = false;
    std::atomic<bool> jobEnded = false;
    {
        Engine engine;
        WaitsForLongJob(&destroyed, &resumed, &jobEnded).Forget();
        engine.Step(0.01f);
    }
    EXPECT_TRUE(jobEnded);  // the engine waited for it
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(resumed);
}

TEST(WorkerTest, PostedCallsRunInOrderOnTheMainThreadWhileTheEngineLives) {
    MainThread main;
    std::vector<std::string> ran;
    {
        Engine engine;
        main = MainThread::Current();
        std::thread other([main, &ran] {
            main.Post([&ran] { ran.push_back("first"); });
            main.Post([] { throw std::runtime_error("posted call failed"); });
            main.Post([&ran, owned = std::make_unique<int>(3)] {
                ran.push_back("third " + std::to_string(*owned));
            });
        });
        other.join();
        EXPECT_TRUE(ran.empty());
        LogCapture log;
        engine.Step(0.01f);
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "third 3"}));
        EXPECT_TRUE(log.Contains("posted call failed"));
        EXPECT_TRUE(main.Post([] {}));  // runs in the next frame, or is dropped with the engine
    }
    EXPECT_FALSE(main.Post([&ran] { ran.push_back("late"); }));
    EXPECT_FALSE(MainThread().Post([] {}));
}

}  // namespace
