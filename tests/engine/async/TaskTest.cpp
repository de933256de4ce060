// Tasks on their own: lazy start, results and exceptions flowing to the
// awaiter, completion callbacks, failures nobody awaits, completion sources.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/Async.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

Task<int> Answer(int* ran) {
    ++*ran;
    co_await NextFrame();
    co_return 42;
}

Task<int> Twice(int* ran) {
    const int a = co_await Answer(ran);
    const int b = co_await Answer(ran);
    co_return a + b;
}

Task<int> Fails(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<std::string> Catches() {
    try {
        co_await Fails("deep");
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "not caught";
}

Task<int> Immediate() {
    co_return 1;
}

struct NotStd {};
Task<> ThrowsNonStd() {
    co_await NextFrame();
    throw NotStd{};
}

Task<> AwaitsEmpty(Task<int> t, bool* threw) {
    try {
        co_await std::move(t);
    } catch (const std::logic_error&) {
        *threw = true;
    }
}

Task<int> ManyImmediate(int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += co_await Immediate();
    co_return sum;
}

Task<std::unique_ptr<int>> MoveOnly() {
    co_await NextFrame();
    co_return std::make_unique<int>(7);
}

std::string What(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
}

struct TaskTest : ::testing::Test {
    Engine engine;
};

TEST_F(TaskTest, StartsOnlyWhenAwaitedOrHandedOver) {
    int ran = 0;
    {
        Task<int> dropped = Answer(&ran);
        engine.Step(0.1f);
    }
    EXPECT_EQ(ran, 0);

    int result = 0;
    Twice(&ran).Then([&](int v) { result = v; });
    EXPECT_EQ(ran, 1);  // ran up to its first wait at once
    engine.Step(0.1f);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(result, 0);
    engine.Step(0.1f);
    EXPECT_EQ(result, 84);
    EXPECT_EQ(engine.Get<AsyncSystem>().WaitingCount(), 0u);
}

TEST_F(TaskTest, ExceptionsReachTheAwaiter) {
    std::string text;
    Catches().Then([&](std::string s) { text = std::move(s); });
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(text, "caught deep");

    std::string error;
    Fails("to handler").Then([](int) { FAIL(); }, [&](std::exception_ptr e) { error = What(e); });
    LogCapture log;
    engine.Step(0.1f);
    EXPECT_EQ(error, "to handler");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskTest, FailuresNobodyAwaitsAreLoggedAsErrors) {
    LogCapture log;
    Fails("boom").Forget();
    Fails("then without handler").Then([](int) {});
    ThrowsNonStd().Forget();
    Immediate().Then([](int) { throw std::logic_error("callback threw"); });
    engine.StepFrames(2, 0.1f);

    for (const char* text : {"boom", "then without handler", "unknown exception", "callback threw"})
        EXPECT_TRUE(log.Contains(text)) << text;
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(level, LogLevel::Error) << line;
}

TEST_F(TaskTest, TasksThatEndAtOnceDoNotDeepenTheStack) {
    int sum = 0;
    ManyImmediate(100000).Then([&](int v) { sum = v; });
    EXPECT_EQ(sum, 100000);
}

TEST_F(TaskTest, MoveOnlyResultsAndEmptyTasks) {
    int value = 0;
    MoveOnly().Then([&](std::unique_ptr<int> p) { value = *p; });
    engine.Step(0.1f);
    EXPECT_EQ(value, 7);

    Task<int> empty;
    EXPECT_THROW(std::move(empty).Forget(), std::logic_error);
    bool threw = false;
    AwaitsEmpty(Task<int>{}, &threw).Forget();
    EXPECT_TRUE(threw);
}

TEST_F(TaskTest, SourceCompletesEveryAwaiterOnce) {
    TaskSource<int> source;
    int a = 0, b = 0;
    source.GetTask().Then([&](int v) { a = v; });
    source.GetTask().Then([&](int v) { b = v; });
    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_FALSE(source.TrySetResult(6));
    EXPECT_EQ(a, 0);  // resumes in the frame loop, not inside the callback
    engine.Step(0.1f);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);

    int late = 0;
    source.GetTask().Then([&](int v) { late = v; });
    EXPECT_EQ(late, 5);  // already completed: no wait

    TaskSource<> failed;
    std::string error;
    failed.GetTask().Then([] { FAIL(); }, [&](std::exception_ptr e) { error = What(e); });
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("no fill"))));
    EXPECT_FALSE(failed.TrySetResult());
    engine.Step(0.1f);
    EXPECT_EQ(error, "no fill");
}

}  // namespace
