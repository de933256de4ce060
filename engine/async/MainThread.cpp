/*
 * Carries calls from other threads to the main thread through a locked list that can be closed for
 * good.
 */
#include "engine/async/MainThread.h"

#include "engine/async/AsyncSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace async_detail {

bool PostQueue::Push(Call& call) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    calls_.push_back(std::move(call));
    return true;
}

std::vector<Call> PostQueue::TakeAll() {
    std::vector<Call> out;
    std::lock_guard lock(mutex_);
    // Only the swap happens under the lock; the calls run after it is released, so they may post
    // again.
    out.swap(calls_);
    return out;
}

void PostQueue::Close() {
    std::vector<Call> dropped;  // destroyed outside the lock: a destructor may post
    std::lock_guard lock(mutex_);
    open_ = false;
    dropped.swap(calls_);
}

}  // namespace async_detail

MainThread MainThread::Current() {
    return Engine::Current().Get<AsyncSystem>().mainThread();
}

}  // namespace engine
