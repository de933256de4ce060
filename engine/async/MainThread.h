#pragma once
// The way back to the main thread from any other thread: a handle to the
// engine's post queue. Take it on the main thread, hand it to the worker:
//
//   MainThread main = MainThread::Current();
//   std::thread([main] { auto r = Fetch(); main.Post([r] { Show(r); }); }).detach();
//
// Posted calls run in the async system's next Update, in the order they were
// posted. The mutex in the queue is the one lock of the engine; everything
// else stays on the main thread. Once the engine is gone, Post drops the call.
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace async_detail {

// A move-only callable, so posted calls and worker jobs may own move-only values.
template <class Signature>
class UniqueFunction;

template <class R, class... Args>
class UniqueFunction<R(Args...)> {
public:
    UniqueFunction() = default;
    template <class Fn>
    requires(!std::is_same_v<std::decay_t<Fn>, UniqueFunction>) UniqueFunction(Fn&& fn)
        : impl_(std::make_unique<Impl<std::decay_t<Fn>>>(std::forward<Fn>(fn))) {}
    R operator()(Args... args) { return impl_->Run(std::forward<Args>(args)...); }
    explicit operator bool() const { return impl_ != nullptr; }

private:
    struct Base {
        virtual ~Base() = default;
        virtual R Run(Args... args) = 0;
    };
    template <class Fn>
    struct Impl final : Base {
        template <class F>
        explicit Impl(F&& f) : fn(std::forward<F>(f)) {}
        R Run(Args... args) override { return fn(std::forward<Args>(args)...); }
        Fn fn;
    };
    std::unique_ptr<Base> impl_;
};

using Call = UniqueFunction<void()>;

class PostQueue {
public:
    // False once closed; the call is then destroyed by the caller, outside the lock.
    bool Push(Call& call);
    std::vector<Call> TakeAll();
    // Refuses later posts and drops the pending ones.
    void Close();

private:
    std::mutex mutex_;
    std::vector<Call> calls_;
    bool open_ = true;
};

}  // namespace async_detail

class MainThread {
public:
    MainThread() = default;  // posts nowhere: Post returns false
    // The queue of the engine running on the calling (main) thread.
    static MainThread Current();

    // Safe from any thread. False when the engine is gone and `fn` was dropped.
    template <class Fn>
    bool Post(Fn&& fn) const {
        if (!queue_) return false;
        async_detail::Call call(std::forward<Fn>(fn));
        return queue_->Push(call);
    }
    explicit operator bool() const { return queue_ != nullptr; }

private:
    friend class AsyncSystem;
    explicit MainThread(std::shared_ptr<async_detail::PostQueue> queue)
        : queue_(std::move(queue)) {}
    std::shared_ptr<async_detail::PostQueue> queue_;
};

}  // namespace engine
