/*
 * Keeps the lifecycle of components in step with the activity of their object, which depends on
 * its own flag and its parent's activity. Attaching, SetActive and a component's enabled flag all
 * lead to ActivateComponent or DeactivateComponent, which also maintain the scene manager's tick
 * lists. Hooks can re-enter this code, so state is set before a hook runs and checked again
 * afterwards. The remainder moves subtrees between scenes and orders the scene's roots.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    Retire();
    // All components retire before the first one is destroyed, so the destructor of one cannot
    // reach a dying sibling through a Ref.
    for (auto& c : components_) c->Retire();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("Layer must be in 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    transform_.NotifyWatchers(false);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    // Under an inactive parent, switching this object on changes only activeSelf_, and no hook
    // runs.
    OnHierarchyActivityChanged(wasActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t ticks) {
    Component& ref = *component;
    Attach(std::move(component), ticks);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t ticks) {
    Component& c = *component;
    c.owner_ = this;
    c.ticks_ = ticks;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && scene_->LifecycleRuns()) ActivateComponent(c);
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object or disabled the component.
        if (!activeInHierarchy_ || destroying_) return;
    }
    // Awake also runs for a disabled component, but only an enabled one gets past here. live_ is
    // tested because Awake may have toggled the component, and that nested call has then done the
    // rest.
    if (!c.enabled_ || c.live_ || c.destroying_) return;
    c.live_ = true;
    SceneManager& m = scene_->manager();
    if (c.ticks_ & Component::kUpdate) m.update_.Add(c);
    if (c.ticks_ & Component::kLateUpdate) m.lateUpdate_.Add(c);
    if (c.ticks_ & Component::kFixedUpdate) m.fixedUpdate_.Add(c);
    // startQueued_ stops a component that is switched off and on before its Start from being
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        m.pendingStart_.emplace_back(&c);
    }
    c.OnEnable();
}

void GameObject::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    // Cleared before the hook, so a nested deactivation from OnDisable returns early. Systems are
    // told only after OnDisable has finished.
    c.live_ = false;
    SceneManager& m = scene_->manager();
    m.update_.Remove(c);
    m.lateUpdate_.Remove(c);
    m.fixedUpdate_.Remove(c);
    c.OnDisable();
    scene_->engine().NotifyComponentDisabled(c);
}

void GameObject::ActivateSelf() {
    // Index loop: hooks may add components, which Attach activates itself.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        ActivateComponent(*components_[i]);
}

void GameObject::DeactivateSelf() {
    for (size_t i = 0; i < components_.size(); ++i) DeactivateComponent(*components_[i]);
}

void GameObject::OnHierarchyActivityChanged(bool wasActive) {
    const Transform* parent = transform_.Parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (activeInHierarchy_ == wasActive) return;
    if (scene_->LifecycleRuns()) {
        if (activeInHierarchy_)
            ActivateSelf();
        else
            DeactivateSelf();
    }
    // A hook above may have flipped this object again; children follow its current state.
    const std::vector<Transform*> children = transform_.Children();
    // Works on a copy of the child list, since hooks may reparent children during the loop. A
    // child whose own flag is off stays inactive either way, which ends the walk for its branch.
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        o.OnHierarchyActivityChanged(o.activeInHierarchy_);
    }
}

void GameObject::OnParentChanging(GameObject* newParent) {
    // The object leaves the root list while scene_ still names the scene that holds it, before any
    // move.
    if (!transform_.Parent() && newParent) scene_->RemoveRoot(*this);
    if (newParent && &newParent->scene() != scene_) MoveToScene(newParent->scene());
    if (!newParent) scene_->AddRoot(*this);
}

void GameObject::MoveToScene(Scene& target) {
    // The list grows while it is walked, so it is indexed. The whole subtree is gathered before
    // the first object is released.
    std::vector<GameObject*> subtree{this};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.Children())
            subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree) target.Adopt(o->scene_->Release(*o));
}

int GameObject::RootIndex() const {
    const auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = scene_->roots_;
    // The object must be a root here, as erasing the end iterator is undefined. The index counts
    // positions without this object: moving A to 2 in A, B, C gives B, C, A, and so does 9 after
    // clamping.
    roots.erase(std::find(roots.begin(), roots.end(), this));
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace engine
