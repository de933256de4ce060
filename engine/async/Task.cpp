/*
 * Starts a task from its awaiter and passes control back when it ends. await_ready turns away a
 * task whose owner is already gone, Suspend links the child to its awaiter and runs it to its
 * first wait, and FinishTask picks what runs after its end. The remaining functions bind tasks to
 * owners and report failures nobody awaits.
 */
#include "engine/async/Task.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::async_detail {

std::coroutine_handle<> FinishTask(PromiseBase& promise) noexcept {
    // Unbound first, so the owner's end can no longer cancel a finished task.
    if (promise.system) promise.system->Unbind(promise);
    if (!promise.continuation) return std::noop_coroutine();
    if (PromiseBase* dead = TopmostDead(promise.parent)) {
        // The awaiter's owner went while this task ran: never resume into it. Its
        // cancellation destroys this finished frame too, once the running code returns.
        if (dead->system) dead->system->RequestCancel(dead->bindingId);
        return std::noop_coroutine();
    }
    // Suspend is still on the stack and will let the awaiter go on by returning false; resuming it
    // here as well would run it twice.
    if (promise.awaiter->starting_) {
        promise.awaiter->endedAtStart_ = true;
        return std::noop_coroutine();
    }
    return promise.continuation;
}

void BindTask(PromiseBase& promise, Component& owner) {
    owner.engine().Get<AsyncSystem>().Bind(promise, OwnerKind::Component, owner.Id(), nullptr);
}

void BindTask(PromiseBase& promise, GameObject& owner) {
    owner.scene().engine().Get<AsyncSystem>().Bind(promise, OwnerKind::GameObject, owner.Id(),
                                                   nullptr);
}

void BindTask(PromiseBase& promise, Scene& owner) {
    owner.engine().Get<AsyncSystem>().Bind(promise, OwnerKind::Scene, {}, &owner);
}

AsyncSystem& CurrentSystem() {
    return Engine::Current().Get<AsyncSystem>();
}

void LogUnhandled(std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Unhandled exception in a task: {}", e.what());
    } catch (...) {
        Log::Error("Unhandled exception in a task: unknown exception");
    }
}

void ReportFailure(std::exception_ptr error, const OnError& onError) noexcept {
    if (onError) {
        try {
            onError(error);
        } catch (...) {
            // A handler that throws is logged, since an exception leaving this noexcept function
            // would end the process.
            LogUnhandled(std::current_exception());
        }
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        // An owner going away is expected; nobody needs to hear about it.
    } catch (...) {
        LogUnhandled(std::current_exception());
    }
}

bool TaskAwaiterBase::await_ready() {
    if (!child_) throw std::logic_error("Task is empty");
    PromiseBase& p = *promise_;
    // From here on Bind refuses the task.
    p.started = true;
    if (TopmostDead(&p) == &p) {
        // Its owner went before it started: it never runs.
        if (p.system) p.system->Unbind(p);
        // child_ is emptied so the destructor does not destroy the frame again. Returning true
        // skips the suspension, and await_resume then throws TaskCanceled.
        std::exchange(child_, {}).destroy();
        canceled_ = true;
        return true;
    }
    return false;
}

bool TaskAwaiterBase::Suspend(std::coroutine_handle<> h, PromiseBase* parent) noexcept {
    PromiseBase& p = *promise_;
    // The links are set before the child runs, because it may end inside resume() and FinishTask
    // reads them.
    p.continuation = h;
    p.awaiter = this;
    p.parent = parent;
    handle_ = h;
    waiter_ = parent;
    starting_ = true;
    child_.resume();
    starting_ = false;
    return !endedAtStart_;
}

}  // namespace engine::async_detail
