#pragma once
// TaskSource<T>: a pending result that callback-style code completes, so an
// SDK callback can end an awaitable task.
//
//   TaskSource<bool> closed;
//   sdk.OnClosed([closed] { closed.TrySetResult(true); });
//   bool shown = co_await closed.GetTask();
//
// Copies share one result, so a callback may hold a copy. The first completion wins; later ones are
// refused. Each task from GetTask completes with that result (a copy), resuming in the scheduler's
// next Update, or at once if the result was there before it waited. Main thread only; from another
// thread, complete it through MainThread::Post.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCore.h"

namespace engine {

template <class T = void>
class TaskSource {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

public:
    TaskSource() : state_(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Await(state_); }
    bool IsCompleted() const { return state_->done; }

    // TaskSource<void> takes no value, TaskSource<T> one T.
    template <class... U>
    bool TrySetResult(U&&... value) const {
        static_assert(sizeof...(U) == (std::is_void_v<T> ? 0 : 1));
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(value)...);
        Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) const {
        if (state_->done || !error) return false;
        state_->error = std::move(error);
        Complete();
        return true;
    }

private:
    struct State;

    class Awaiter final : public async_detail::SignalNode {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
        ~Awaiter() override { std::erase(state_->waiting, this); }
        bool await_ready() const noexcept { return state_->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            Begin(h, async_detail::PromiseOf(h));
            state_->waiting.push_back(this);
        }
        T await_resume() const {
            if (state_->error) std::rethrow_exception(state_->error);
            if constexpr (!std::is_void_v<T>) return *state_->value;
        }

    private:
        std::shared_ptr<State> state_;
    };

    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<Awaiter*> waiting;
    };

    static Task<T> Await(std::shared_ptr<State> state) { co_return co_await Awaiter(state); }

    void Complete() const {
        state_->done = true;
        for (Awaiter* a : state_->waiting) a->Signal();
        state_->waiting.clear();
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
