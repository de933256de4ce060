#pragma once
// The scheduler of the async layer: the engine system that resumes waiting
// coroutines on the main thread in its Update, owns the tasks started without
// an awaiter (Forget, Then, routines), cancels tasks whose owner goes, runs
// the calls posted from other threads and joins the worker threads.
//
// In Update, in this order: calls posted to the main thread run; then every
// coroutine that was waiting when the pass began and whose wait is over is
// resumed, in the order in which it began waiting. A coroutine that begins
// waiting during the pass is looked at in the next frame.
//
// Game code reaches it through the functions of Async.h; the members below the
// plumbing line serve the awaitables of this folder.
#include <coroutine>
#include <cstdint>
#include <map>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/TaskCore.h"
#include "engine/core/System.h"

namespace engine {

class Component;
class Engine;
template <class T>
class Task;

// Names one running routine; empty when the routine did not start.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class AsyncSystem final : public System {
public:
    // First of the per-frame systems, so resumed code sees this frame's
    // tweens and physics before they tick; also destroyed first, while the
    // systems that task locals may reach are still there.
    static constexpr int kOrder = 100;

    explicit AsyncSystem(Engine& engine);
    ~AsyncSystem() override;

    void Update() override;
    void EndFrame() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnComponentDisabled(Component& component) override;

    Engine& engine() const { return engine_; }
    MainThread mainThread() const { return MainThread(queue_); }

    // A routine is a task bound to `component` that stops (is canceled) when
    // the component is disabled, its object deactivated, or either destroyed.
    // Starting one on a component that is not enabled and active is logged
    // and answered with an empty handle.
    RoutineHandle StartRoutine(Component& component, Task<void> routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines(Component& component);
    bool IsRunning(RoutineHandle routine) const;

    // Coroutines waiting in the queue, and worker threads not yet joined.
    size_t WaitingCount() const;
    size_t WorkerCount() const { return workers_.size(); }

    // ---- plumbing for the tasks and awaitables of this folder ----
    // A coroutine that owns one started task and ends with it (see Task.h).
    void StartRoot(std::coroutine_handle<> root, async_detail::RootPromiseBase& promise);
    void RootEnded(uint64_t rootId);
    void Enqueue(async_detail::WaitNode& node);
    void Dequeue(async_detail::WaitNode& node);
    void Bind(async_detail::PromiseBase& promise, async_detail::OwnerKind kind, ObjectId object,
              Scene* scene);
    void Unbind(async_detail::PromiseBase& promise);
    // Cancels the bound task now, or once no coroutine is running.
    void RequestCancel(uint64_t bindingId);
    // Runs `work` on a new thread; `done` is posted back to the main thread
    // when it returns, and the thread is joined there.
    uint64_t StartWorker(async_detail::UniqueFunction<void(std::stop_token)> work,
                         async_detail::Call done);
    void StopWorker(uint64_t job);

private:
    struct Entry {
        uint64_t seq;
        async_detail::WaitNode* node;  // nullptr once resumed or destroyed
    };

    void Resume(std::coroutine_handle<> h);
    template <class Fn>
    void Guarded(Fn&& fn);
    void ProcessPendingCancels();
    void CancelNow(async_detail::PromiseBase& promise);
    void CancelAll(const std::vector<uint64_t>& bindingIds);
    void DrainPosts();
    void Compact();
    void JoinWorker(uint64_t job);

    Engine& engine_;
    std::shared_ptr<async_detail::PostQueue> queue_;
    std::vector<Entry> entries_;
    size_t holes_ = 0;
    uint64_t nextSeq_ = 0;
    std::map<uint64_t, std::coroutine_handle<>> roots_;  // by start order
    uint64_t nextRoot_ = 0;
    std::map<uint64_t, async_detail::PromiseBase*> bound_;  // by binding order
    size_t routineCount_ = 0;
    std::vector<uint64_t> pendingCancels_;
    std::map<uint64_t, std::jthread> workers_;
    uint64_t nextJob_ = 0;
    int running_ = 0;  // depth of user code the system is running
    bool cancelling_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
