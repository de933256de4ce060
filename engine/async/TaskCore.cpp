/*
 * Ties promises and wait nodes to the scheduler by lifetime: the destructors withdraw whatever
 * registration is still in place, so ending a coroutine frame also removes its entries there.
 */
#include "engine/async/TaskCore.h"

#include "engine/async/AsyncSystem.h"
#include "engine/core/Engine.h"

namespace engine::async_detail {

PromiseBase::~PromiseBase() {
    if (system) system->Unbind(*this);
}

RootPromiseBase::~RootPromiseBase() {
    if (system) system->RootEnded(id);
}

namespace {

bool OwnerAlive(const PromiseBase& p) {
    // A scene's binding is doomed when the scene unloads; objects are checked by handle.
    return p.ownerKind == OwnerKind::Scene || Object::Find(p.ownerId) != nullptr;
}

}  // namespace

PromiseBase* TopmostDead(PromiseBase* p) {
    PromiseBase* top = nullptr;
    // The walk goes on past a hit: with a live child, a dead parent and a dead grandparent, the
    // grandparent is returned.
    for (; p; p = p->parent)
        if (p->ownerKind != OwnerKind::None && (p->doomed || !OwnerAlive(*p))) top = p;
    return top;
}

WaitNode::~WaitNode() {
    if (system_ && seq_) system_->Dequeue(*this);
}

AsyncSystem& WaitNode::Begin(std::coroutine_handle<> h, PromiseBase* waiter) {
    AsyncSystem& system = Engine::Current().Get<AsyncSystem>();
    handle_ = h;
    waiter_ = waiter;
    OnBegin(system.engine().time());
    system.Enqueue(*this);
    return system;
}

}  // namespace engine::async_detail
