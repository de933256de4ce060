#pragma once
// RunOnWorker: work that must leave the main thread (a blocking HTTP
// exchange, a slow file) as an awaitable task.
//
//   auto fetch = [url] { return BlockingGet(url); };  // named: see Async.h on GCC 12
//   std::string body = co_await RunOnWorker(std::move(fetch));
//
// The function runs on a thread of its own; its result, or what it threw,
// comes back through the main-thread queue and the awaiting task resumes in
// the scheduler's Update with it. The function may take a std::stop_token:
// stop is requested when its awaiter goes away (owner destroyed) and when the
// engine shuts down, and the engine waits for the thread to end before it is
// gone, so a long function should watch the token. A result that arrives for
// an awaiter that has gone is dropped. The function must not touch
// main-thread state; capture what it needs by value.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncSystem.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCore.h"

namespace engine {
namespace async_detail {

template <class Fn>
struct WorkerResult {
    using type = std::invoke_result_t<Fn&>;
};
template <class Fn>
requires std::is_invocable_v<Fn&, std::stop_token>
struct WorkerResult<Fn> {
    using type = std::invoke_result_t<Fn&, std::stop_token>;
};

// Written by the worker before it posts back, read on the main thread after;
// the post queue's lock orders the two. `node` is main-thread only.
template <class R>
struct JobState {
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
    std::exception_ptr error;
    SignalNode* node = nullptr;
};

template <class R, class Fn>
class WorkerAwaiter final : public SignalNode {
public:
    explicit WorkerAwaiter(Fn fn) : fn_(std::move(fn)) {}
    ~WorkerAwaiter() override {
        if (!state_) return;
        state_->node = nullptr;
        if (system_ && job_) system_->StopWorker(job_);
    }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        AsyncSystem& system = Begin(h, PromiseOf(h));
        state_ = std::make_shared<JobState<R>>();
        state_->node = this;
        auto work = [state = state_, fn = std::move(fn_)](std::stop_token stop) mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    Invoke(fn, stop);
                    state->value = true;
                } else {
                    state->value.emplace(Invoke(fn, stop));
                }
            } catch (...) {
                state->error = std::current_exception();
            }
        };
        auto done = [state = state_] {
            if (state->node) state->node->Signal();
        };
        job_ = system.StartWorker(std::move(work), std::move(done));
    }
    R await_resume() {
        job_ = 0;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<R>) return std::move(*state_->value);
    }

private:
    static decltype(auto) Invoke(Fn& fn, std::stop_token stop) {
        if constexpr (std::is_invocable_v<Fn&, std::stop_token>)
            return fn(std::move(stop));
        else
            return fn();
    }

    Fn fn_;
    std::shared_ptr<JobState<R>> state_;
    uint64_t job_ = 0;
};

template <class R, class Fn>
Task<R> RunWorker(Fn fn) {
    co_return co_await WorkerAwaiter<R, Fn>(std::move(fn));
}

}  // namespace async_detail

template <class Fn>
auto RunOnWorker(Fn fn) -> Task<typename async_detail::WorkerResult<std::decay_t<Fn>>::type> {
    using R = typename async_detail::WorkerResult<std::decay_t<Fn>>::type;
    return async_detail::RunWorker<R, std::decay_t<Fn>>(std::move(fn));
}

}  // namespace engine
