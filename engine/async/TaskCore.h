#pragma once
// The pieces of the async layer that tasks, awaitables and the scheduler
// share: the scheduler's view of a task's promise (who awaits it, what owns
// it) and WaitNode, the base of everything that waits in the scheduler's queue.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class AsyncSystem;
class Scene;
class Time;

// Thrown from co_await (or handed to a Then error handler) when the awaited
// task was canceled because its owner went away or its routine was stopped.
class TaskCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "Task canceled"; }
};

namespace async_detail {

enum class OwnerKind : uint8_t { None, Component, GameObject, Scene, Routine };

class TaskAwaiterBase;

struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();  // leaves its system's binding registry

    std::coroutine_handle<> continuation;  // the coroutine that awaits this task
    TaskAwaiterBase* awaiter = nullptr;    // lives in that coroutine's frame
    PromiseBase* parent = nullptr;         // its promise, when it is a task too
    std::exception_ptr error;

    OwnerKind ownerKind = OwnerKind::None;
    ObjectId ownerId;
    Scene* ownerScene = nullptr;
    AsyncSystem* system = nullptr;  // where the binding is registered
    uint64_t bindingId = 0;
    bool started = false;
    bool doomed = false;  // its owner went; it is canceled at the next safe point
};

// The promise of a coroutine that owns one started task for the scheduler
// (Forget, Then, routines); it leaves the scheduler's list when it ends.
struct RootPromiseBase {
    RootPromiseBase() = default;
    RootPromiseBase(const RootPromiseBase&) = delete;
    RootPromiseBase& operator=(const RootPromiseBase&) = delete;
    ~RootPromiseBase();

    AsyncSystem* system = nullptr;
    uint64_t id = 0;
};

// The outermost task in the chain from `p` up through its awaiters whose owner
// is gone (or that is doomed), or nullptr when the whole chain may go on.
PromiseBase* TopmostDead(PromiseBase* p);

template <class P>
PromiseBase* PromiseOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>)
        return &h.promise();
    else
        return nullptr;
}

// One suspended coroutine in the scheduler's queue. The scheduler polls
// IsReady once per frame in the order nodes were queued. A node lives in the
// suspended frame, so destroying the frame takes the node out of the queue.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

protected:
    // Queues this node on the current engine's scheduler.
    AsyncSystem& Begin(std::coroutine_handle<> h, PromiseBase* waiter);
    virtual void OnBegin(const Time& /*time*/) {}
    // Runs on the main thread inside the scheduler's Update; may run user code.
    virtual bool IsReady(const Time& time) = 0;

    AsyncSystem* system_ = nullptr;
    std::coroutine_handle<> handle_;  // resumed when ready
    PromiseBase* waiter_ = nullptr;   // its task, checked for a gone owner first

private:
    friend class engine::AsyncSystem;
    uint64_t seq_ = 0;  // position in the queue; 0 when not queued
};

// A node that becomes ready when something calls Signal (a worker's result,
// a completed source, a canceled child task).
class SignalNode : public WaitNode {
public:
    void Signal() { signaled_ = true; }

protected:
    bool IsReady(const Time&) override { return signaled_; }
    bool signaled_ = false;
};

}  // namespace async_detail
}  // namespace engine
