#pragma once
// Task<T>: an awaitable coroutine that runs on the main thread.
//
// Tasks start lazily: calling a coroutine that returns Task<T> only makes its
// frame; nothing runs until the task is awaited (co_await, from another task)
// or handed to the scheduler (Forget, Then). A task that is dropped unstarted
// never runs. Starting runs the body at once up to its first wait; later
// parts run when the scheduler resumes it in a frame's Update. The result, or
// the exception the body threw, goes to the awaiter.
//
// A task may be bound to an owner (a component, a game object or a scene).
// When the owner is destroyed or unloaded while the task waits, the task
// never resumes: its frame is destroyed (locals destructed) and its awaiter
// receives TaskCanceled, in the scheduler's next Update. A task bound to an
// owner that is already gone when it would start is canceled without running.
// Locals of a task canceled because its component or object was destroyed are
// destructed after the owner, by the end of that frame, so their destructors
// must not reach into the owner (a scene's tasks go before its objects do).
//
// Pass arguments to task coroutines by value: a reference parameter or a
// lambda capture is not kept alive across a wait.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncSystem.h"
#include "engine/async/TaskCore.h"

namespace engine {

class Component;
class GameObject;
class Scene;

template <class T = void>
class Task;

namespace async_detail {

// Hands control to the awaiter of a finished task (or to nobody).
std::coroutine_handle<> FinishTask(PromiseBase& promise) noexcept;
void BindTask(PromiseBase& promise, Component& owner);
void BindTask(PromiseBase& promise, GameObject& owner);
void BindTask(PromiseBase& promise, Scene& owner);
AsyncSystem& CurrentSystem();
// A failure nobody awaits: to the handler if there is one, else logged
// (a cancellation without a handler is expected and stays quiet).
void ReportFailure(std::exception_ptr error,
                   const std::function<void(std::exception_ptr)>& onError) noexcept;
void LogUnhandled(std::exception_ptr error) noexcept;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        return FinishTask(h.promise());
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    template <class U = T>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    T TakeResult() {
        if (error) std::rethrow_exception(error);
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void TakeResult() const {
        if (error) std::rethrow_exception(error);
    }
};

// The awaiting side of a task, in the awaiter's frame: it owns the child
// task's frame while the child runs and is told when the child is canceled.
class TaskAwaiterBase : public SignalNode {
public:
    TaskAwaiterBase(std::coroutine_handle<> child, PromiseBase* promise)
        : child_(child), promise_(promise) {}
    ~TaskAwaiterBase() override {
        if (child_) child_.destroy();
    }
    bool await_ready();
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        return Suspend(h, PromiseOf(h));
    }

protected:
    // Runs the child up to its first wait. A child that ends in there hands
    // back by returning false, not by resuming the awaiter, so long runs of
    // tasks that end at once do not deepen the stack.
    bool Suspend(std::coroutine_handle<> h, PromiseBase* parent) noexcept;
    void ThrowIfCanceled() const {
        if (canceled_) throw TaskCanceled();
    }

    std::coroutine_handle<> child_;
    PromiseBase* promise_;
    bool canceled_ = false;

private:
    friend class engine::AsyncSystem;
    friend std::coroutine_handle<> FinishTask(PromiseBase& promise) noexcept;
    bool starting_ = false;      // inside Suspend, running the child
    bool endedAtStart_ = false;  // the child ended while starting_
};

template <class T>
class TaskAwaiter final : public TaskAwaiterBase {
public:
    using TaskAwaiterBase::TaskAwaiterBase;
    T await_resume() {
        ThrowIfCanceled();
        return static_cast<TaskPromise<T>*>(promise_)->TakeResult();
    }
};

template <class T>
struct OnValueOf {
    using type = std::function<void(T)>;
};
template <>
struct OnValueOf<void> {
    using type = std::function<void()>;
};
template <class T>
using OnValue = typename OnValueOf<T>::type;
using OnError = std::function<void(std::exception_ptr)>;

// The coroutine that owns a started task for the scheduler.
class RootTask {
public:
    struct promise_type : RootPromiseBase {
        RootTask get_return_object() noexcept {
            return RootTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Only the completion callbacks can throw here; the task's own failure is caught.
        void unhandled_exception() const noexcept { LogUnhandled(std::current_exception()); }
    };

    RootTask(RootTask&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    RootTask& operator=(RootTask&&) = delete;
    ~RootTask() {
        if (h_) h_.destroy();
    }
    void Start(AsyncSystem& system) {
        auto h = std::exchange(h_, {});
        system.StartRoot(h, h.promise());
    }

private:
    explicit RootTask(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

template <class T>
RootTask RunRoot(Task<T> task, OnValue<T> onValue, OnError onError) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            if (onValue) onValue();
            co_return;
        }
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            if (onValue) onValue(std::move(*value));
            co_return;
        }
    }
    ReportFailure(error, onError);
}

}  // namespace async_detail

template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task results are values");

public:
    using promise_type = async_detail::TaskPromise<T>;

    Task() = default;  // empty: awaiting or starting it is an error
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return bool(h_); }

    // Binds the task to an owner (the last binding wins); see the file comment.
    Task BindTo(Component& owner) && { return Bound(owner); }
    Task BindTo(GameObject& owner) && { return Bound(owner); }
    Task BindTo(Scene& owner) && { return Bound(owner); }

    async_detail::TaskAwaiter<T> operator co_await() && noexcept {
        auto h = std::exchange(h_, {});
        return async_detail::TaskAwaiter<T>(h, h ? &h.promise() : nullptr);
    }

    // Starts the task now, owned by the scheduler; a failure is logged.
    void Forget() && { Start({}, {}); }
    // Starts the task now and calls `onValue` with its result when it ends.
    // A failure (TaskCanceled included) goes to `onError`; without one it is
    // logged, except a cancellation.
    void Then(async_detail::OnValue<T> onValue, async_detail::OnError onError = {}) && {
        Start(std::move(onValue), std::move(onError));
    }

private:
    friend promise_type;
    friend class AsyncSystem;
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}

    void Reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }
    void ThrowIfEmpty() const {
        if (!h_) throw std::logic_error("Task is empty");
    }
    template <class Owner>
    Task Bound(Owner& owner) {
        ThrowIfEmpty();
        async_detail::BindTask(h_.promise(), owner);
        return std::move(*this);
    }
    void Start(async_detail::OnValue<T> onValue, async_detail::OnError onError) {
        ThrowIfEmpty();
        AsyncSystem& system = async_detail::CurrentSystem();
        async_detail::RunRoot<T>(std::move(*this), std::move(onValue), std::move(onError))
            .Start(system);
    }
    async_detail::PromiseBase& Promise() {
        ThrowIfEmpty();
        return h_.promise();
    }

    std::coroutine_handle<promise_type> h_;
};

namespace async_detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace async_detail
}  // namespace engine
