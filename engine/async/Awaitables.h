#pragma once
// What a task waits for: the next frame, a span of scaled or unscaled time,
// or a condition. Each resumes in the scheduler's Update of a later frame.
//
//   co_await NextFrame();                 // the next frame, never this one
//   co_await Delay(0.6f);                 // game time: frozen at time scale 0
//   co_await DelayUnscaled(1.0f);         // real time: runs on at time scale 0
//   co_await WaitUntil([&] { return loaded; });
//   co_await WaitWhile([&] { return busy; });
//
// A delay ends in the first frame whose clock has moved on by at least the
// given seconds since the wait began (a few microseconds of float rounding
// are forgiven); zero, negative or NaN seconds wait for the next frame.
// WaitUntil goes on at once, without waiting, when the condition already
// holds; otherwise the condition is checked once per frame. If it throws, the
// exception comes out of the co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/async/TaskCore.h"

namespace engine {
namespace async_detail {

// A wait that always suspends and stays queued on the scheduler until IsReady.
class QueuedWait : public WaitNode {
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Begin(h, PromiseOf(h));
    }
    void await_resume() const noexcept {}
};

class NextFrameAwaiter final : public QueuedWait {
private:
    void OnBegin(const Time& time) override;
    bool IsReady(const Time& time) override;
    int64_t frame_ = 0;
};

class DelayAwaiter final : public QueuedWait {
public:
    DelayAwaiter(float seconds, bool scaled);

private:
    void OnBegin(const Time& time) override;
    bool IsReady(const Time& time) override;
    double Now(const Time& time) const;
    double seconds_;
    bool scaled_;
    int64_t frame_ = 0;
    double start_ = 0.0;
};

// Checks its condition before suspending and rethrows what the condition threw.
class WaitUntilAwaiter final : public QueuedWait {
public:
    explicit WaitUntilAwaiter(std::function<bool()> predicate);
    bool await_ready();
    void await_resume() const;

private:
    bool IsReady(const Time& time) override;
    std::function<bool()> predicate_;
    std::exception_ptr error_;
};

}  // namespace async_detail

inline async_detail::NextFrameAwaiter NextFrame() {
    return {};
}
inline async_detail::DelayAwaiter Delay(float seconds) {
    return {seconds, true};
}
inline async_detail::DelayAwaiter DelayUnscaled(float seconds) {
    return {seconds, false};
}
inline async_detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return async_detail::WaitUntilAwaiter(std::move(predicate));
}
async_detail::WaitUntilAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace engine
