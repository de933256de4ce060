/*
 * Resumes queued waits, holds the frames of started roots and destroys tasks whose owner is gone.
 * Waits sit in entries_ in rising sequence order, and one that leaves becomes a hole until Update
 * compacts the list. Canceling takes two steps: a binding is marked doomed and listed in
 * pendingCancels_, then its frame is destroyed once running_ is back at zero, which is why user
 * code is run through Guarded. The awaiter of a canceled task is queued like any other wait and
 * gets TaskCanceled when resumed.
 */
#include "engine/async/AsyncSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

using async_detail::OwnerKind;
using async_detail::PromiseBase;
using async_detail::WaitNode;

namespace {

// Process-wide, so a routine handle from an earlier engine never names a new routine.
uint64_t gNextBinding = 0;

// Scenes are left out: they are bound by pointer with an empty ownerId, so a lookup by id says
// nothing about them.
bool IsObjectOwner(OwnerKind kind) {
    return kind == OwnerKind::Component || kind == OwnerKind::GameObject ||
           kind == OwnerKind::Routine;
}

// Null when the owning object is already gone; such a task matches no scene and is left to
// EndFrame.
Scene* SceneOf(const PromiseBase& p) {
    if (p.ownerKind == OwnerKind::Scene) return p.ownerScene;
    Object* owner = Object::Find(p.ownerId);
    if (!owner) return nullptr;
    if (p.ownerKind == OwnerKind::GameObject) return &static_cast<GameObject*>(owner)->scene();
    return &static_cast<Component*>(owner)->scene();
}

}  // namespace

AsyncSystem::AsyncSystem(Engine& engine)
    : engine_(engine), queue_(std::make_shared<async_detail::PostQueue>()) {}

AsyncSystem::~AsyncSystem() {
    shuttingDown_ = true;
    ++running_;  // cancels asked for by destructors below have nothing left to do
    // Each root owns its whole chain of tasks; destroying it leaves the queue and
    // the registry as the frames go.
    while (!roots_.empty()) {
        auto it = roots_.begin();
        std::coroutine_handle<> root = it->second;
        // Erased before the frame is destroyed, so destructors that run with it never meet this
        // handle in the map; begin() is read anew each round.
        roots_.erase(it);
        root.destroy();
    }
    for (Entry& e : entries_)
        if (e.node) {
            e.node->system_ = nullptr;
            e.node->seq_ = 0;
        }
    // Unstarted tasks still held by game code never run now.
    for (auto& [id, p] : bound_) {
        p->system = nullptr;
        p->doomed = true;
    }
    queue_->Close();
    // All jobs are asked to stop before any is joined, so they wind down side by side. A job that
    // ignores its stop token holds up the join.
    for (auto& [job, thread] : workers_) thread.request_stop();
    workers_.clear();  // joins; results that come in now are dropped by the closed queue
}

// Counts the depth of user code, through a destructor so that an exception lowers it too. A resume
// nested in another goes 1, 2, 1, 0, and the cancels asked for meanwhile run only at 0.
template <class Fn>
void AsyncSystem::Guarded(Fn&& fn) {
    ++running_;
    struct Leave {
        AsyncSystem& self;
        ~Leave() {
            if (--self.running_ == 0) self.ProcessPendingCancels();
        }
    } leave{*this};
    fn();
}

void AsyncSystem::Resume(std::coroutine_handle<> h) {
    Guarded([h] { h.resume(); });
}

void AsyncSystem::Update() {
    DrainPosts();
    ProcessPendingCancels();
    const Time& time = engine_.time();
    // User code may append entries and so move the vector, hence the fixed count and the indexing.
    // With 3 waits at the start, one added during the pass lands at index 3 and is not visited.
    // Removals leave holes, so indexes stay valid.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        WaitNode* node = entries_[i].node;
        if (!node) continue;
        // A gone owner is looked at before the wait's own condition, which may
        // read the owner.
        if (PromiseBase* dead = async_detail::TopmostDead(node->waiter_)) {
            if (dead->system) dead->system->RequestCancel(dead->bindingId);
            continue;
        }
        bool ready = false;
        Guarded([&] { ready = node->IsReady(time); });
        // The condition may have canceled its own task, whose frame, node included, is destroyed
        // as Guarded returns. The entry is therefore compared before the node is touched again.
        if (!ready || entries_[i].node != node) continue;
        // The entry is given up before resuming, because the node lives in the coroutine's frame
        // and may be gone once that runs on.
        entries_[i].node = nullptr;
        ++holes_;
        node->seq_ = 0;
        Resume(node->handle_);
    }
    Compact();
}

void AsyncSystem::EndFrame() {
    // Destroyed components and objects are gone by now; their tasks go with them.
    std::vector<uint64_t> dead;
    // Ids are collected first, since canceling erases from bound_ and would invalidate this loop.
    for (const auto& [id, p] : bound_)
        if (!p->doomed && IsObjectOwner(p->ownerKind) && !Object::Find(p->ownerId))
            dead.push_back(id);
    CancelAll(dead);
}

void AsyncSystem::OnSceneUnloading(Scene& scene) {
    std::vector<uint64_t> doomed;
    for (const auto& [id, p] : bound_)
        if (!p->doomed && SceneOf(*p) == &scene) doomed.push_back(id);
    CancelAll(doomed);
}

void AsyncSystem::OnComponentDisabled(Component& component) {
    StopAllRoutines(component);
}

RoutineHandle AsyncSystem::StartRoutine(Component& component, Task<void> routine) {
    PromiseBase& promise = routine.Promise();
    if (!component.Enabled() || !component.gameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: component on '{}' is not enabled and active",
                   component.gameObject().Name());
        return {};
    }
    Bind(promise, OwnerKind::Routine, component.Id(), nullptr);
    // Copied before the start: a routine that never waits ends inside it, and its promise goes
    // with it. The handle then names a routine that is no longer running.
    const RoutineHandle handle{promise.bindingId};
    async_detail::RunRoot<void>(std::move(routine), {}, {}).Start(*this);
    return handle;
}

void AsyncSystem::StopRoutine(RoutineHandle routine) {
    auto it = bound_.find(routine.id);
    // Tasks of every owner kind draw ids from one counter, so the kind is checked as well.
    if (it != bound_.end() && it->second->ownerKind == OwnerKind::Routine) CancelAll({routine.id});
}

void AsyncSystem::StopAllRoutines(Component& component) {
    if (routineCount_ == 0) return;
    std::vector<uint64_t> ids;
    for (const auto& [id, p] : bound_)
        if (p->ownerKind == OwnerKind::Routine && p->ownerId == component.Id()) ids.push_back(id);
    CancelAll(ids);
}

bool AsyncSystem::IsRunning(RoutineHandle routine) const {
    auto it = bound_.find(routine.id);
    // A doomed routine counts as stopped even while its frame still awaits destruction.
    return it != bound_.end() && it->second->ownerKind == OwnerKind::Routine && !it->second->doomed;
}

size_t AsyncSystem::WaitingCount() const {
    return entries_.size() - holes_;
}

void AsyncSystem::StartRoot(std::coroutine_handle<> root, async_detail::RootPromiseBase& promise) {
    // The caller has already let go of the handle, so the frame must be destroyed here.
    if (shuttingDown_) {
        root.destroy();
        return;
    }
    promise.id = ++nextRoot_;
    promise.system = this;
    // Registered before the resume: a root that never waits ends inside it, and an entry added
    // afterwards would hold a dead handle.
    roots_.emplace(promise.id, root);
    Resume(root);
}

void AsyncSystem::RootEnded(uint64_t rootId) {
    roots_.erase(rootId);
}

void AsyncSystem::Enqueue(WaitNode& node) {
    node.system_ = this;
    node.seq_ = ++nextSeq_;
    entries_.push_back({node.seq_, &node});
}

// Holes keep their seq, so the list stays sorted for the binary search. With 4, 7, 9 queued,
// removing 7 blanks the second entry and 9 can still be found. A node with seq 0 matches nothing,
// as numbering starts at 1.
void AsyncSystem::Dequeue(WaitNode& node) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), node.seq_,
                               [](const Entry& e, uint64_t seq) { return e.seq < seq; });
    if (it != entries_.end() && it->seq == node.seq_ && it->node == &node) {
        it->node = nullptr;
        ++holes_;
    }
    node.seq_ = 0;
}

void AsyncSystem::Compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.node == nullptr; });
    holes_ = 0;
}

void AsyncSystem::Bind(PromiseBase& promise, OwnerKind kind, ObjectId object, Scene* scene) {
    if (promise.started) throw std::logic_error("Task already started");
    if (promise.system) promise.system->Unbind(promise);
    promise.ownerKind = kind;
    promise.ownerId = object;
    promise.ownerScene = scene;
    promise.doomed = false;
    // A new id for each binding, so handles and pending cancels of an earlier one no longer match.
    // The first is 1, which leaves 0 for the empty RoutineHandle.
    promise.bindingId = ++gNextBinding;
    promise.system = this;
    bound_.emplace(promise.bindingId, &promise);
    if (kind == OwnerKind::Routine) ++routineCount_;
}

void AsyncSystem::Unbind(PromiseBase& promise) {
    if (promise.system != this) return;
    // The count drops only if the entry was really there, and ownerKind is read before it is reset
    // below.
    if (bound_.erase(promise.bindingId) && promise.ownerKind == OwnerKind::Routine) --routineCount_;
    promise.system = nullptr;
    promise.ownerKind = OwnerKind::None;
}

void AsyncSystem::RequestCancel(uint64_t bindingId) {
    CancelAll({bindingId});
}

void AsyncSystem::CancelAll(const std::vector<uint64_t>& bindingIds) {
    for (uint64_t id : bindingIds) {
        auto it = bound_.find(id);
        // An id that is no longer bound belongs to a task that has ended or been rebound.
        if (it == bound_.end()) continue;
        it->second->doomed = true;
        pendingCancels_.push_back(id);
    }
    ProcessPendingCancels();
}

void AsyncSystem::ProcessPendingCancels() {
    // A frame may only be destroyed while no coroutine runs: the running one
    // could be the doomed task or one of its children.
    if (running_ != 0 || cancelling_) return;
    cancelling_ = true;
    while (!pendingCancels_.empty()) {
        std::vector<uint64_t> ids;
        // Destructors run below may ask for more cancels; these gather in the emptied list and the
        // outer loop takes them up.
        ids.swap(pendingCancels_);
        for (uint64_t id : ids) {
            auto it = bound_.find(id);
            if (it == bound_.end()) continue;
            PromiseBase* p = it->second;
            if (!p->started) continue;  // stays doomed; it is canceled when it would start
            // The outermost doomed task goes first, because its frame owns those below. If A
            // awaits B and both are doomed, destroying A takes B along, and B's id is then skipped
            // as unbound.
            CancelNow(*async_detail::TopmostDead(p));
        }
    }
    cancelling_ = false;
}

void AsyncSystem::CancelNow(PromiseBase& promise) {
    async_detail::TaskAwaiterBase& awaiter = *promise.awaiter;
    Unbind(promise);
    // child_ is emptied first, or the awaiter's destructor would destroy the frame a second time.
    // The awaiter itself lives in the parent's frame and survives this.
    std::coroutine_handle<> frame = std::exchange(awaiter.child_, {});
    awaiter.canceled_ = true;
    Guarded([frame] { frame.destroy(); });
    // The awaiter learns of it in the next pass, like any other wake-up.
    awaiter.Signal();
    Enqueue(awaiter);
}

void AsyncSystem::DrainPosts() {
    // The queue is emptied in one go, so a call posted by one of these runs in the next Update. An
    // exception ends only the call that threw it.
    for (async_detail::Call& call : queue_->TakeAll())
        Guarded([&] {
            try {
                call();
            } catch (const std::exception& e) {
                Log::Error("Exception in a call posted to the main thread: {}", e.what());
            } catch (...) {
                Log::Error("Exception in a call posted to the main thread: unknown exception");
            }
        });
}

uint64_t AsyncSystem::StartWorker(async_detail::UniqueFunction<void(std::stop_token)> work,
                                  async_detail::Call done) {
    const uint64_t job = ++nextJob_;
    // The worker only carries `self` into the call it posts; that call runs on the
    // main thread while this system lives, or is dropped by the closed queue.
    AsyncSystem* self = this;
    // The thread may finish before it is in the map; that does no harm, since its join runs on the
    // main thread in a later DrainPosts.
    workers_.emplace(job, std::jthread([work = std::move(work), done = std::move(done),
                                        queue = queue_, self, job](std::stop_token stop) mutable {
                         work(std::move(stop));
                         async_detail::Call finish([done = std::move(done), self, job]() mutable {
                             // Erasing the jthread joins it. It has at most the end of its Push
                             // left to do, so the wait is short.
                             self->JoinWorker(job);
                             done();
                         });
                         queue->Push(finish);
                     }));
    return job;
}

// Only asks the job to stop; its `done` is still posted once the work returns.
void AsyncSystem::StopWorker(uint64_t job) {
    auto it = workers_.find(job);
    if (it != workers_.end()) it->second.request_stop();
}

void AsyncSystem::JoinWorker(uint64_t job) {
    workers_.erase(job);
}

}  // namespace engine
