/*
 * Carries scenes from request to unloading, and objects from Destroy to their release.
 * LoadSceneAsync only queues an operation; ProcessLoads builds the scene, waits for permission,
 * unloads the others for a single load, then activates it and reports completion. Destroy likewise
 * marks and queues, and RunDestroys does the work later. The persistent scene is kept outside
 * scenes_, so unloading passes it by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    persistent_->Activate();
}

SceneManager::~SceneManager() {
    // Scenes call back into this manager as they destroy their objects, so they must go while its
    // other members, such as the destroy queues, still exist.
    UnloadAllExcept(nullptr);
    persistent_.reset();
}

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder in place.
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

SceneManager::Builder SceneManager::FindBuilder(const std::string& name) const {
    for (const auto& [n, b] : builders_)
        if (n == name) return b;
    // Reached only for unregistered names, so a registered builder wins over the resolver.
    return resolver_ ? resolver_(name) : Builder{};
}

bool SceneManager::HasScene(const std::string& name) const { return bool(FindBuilder(name)); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Nothing is built or unloaded yet, so the caller's own scene is still intact when this
    // returns.
    auto op = LoadSceneAsync(name, mode);
    op->allowSceneActivation = true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                                 LoadSceneMode mode) {
    if (!HasScene(name)) throw std::runtime_error("Scene '" + name + "' is not in the build");
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    op->mode_ = mode;
    pendingLoads_.push_back(op);
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    scene.Activate();
    return scene;
}

void SceneManager::Build(Scene& scene, const std::string& name) {
    Builder builder = FindBuilder(name);
    // The name was checked when the load was queued, but the resolver is asked again here and may
    // answer differently by now.
    if (!builder) throw std::runtime_error("Scene '" + name + "' is not in the build");
    builder(scene);
}

void SceneManager::ProcessLoads() {
    // Loads are served in request order; one that is held back holds back those after it,
    // as activation order must follow request order.
    while (!pendingLoads_.empty()) {
        std::shared_ptr<SceneLoadOperation> op = pendingLoads_.front();
        // A load held back after its build comes through here again on later calls and must not be
        // built twice.
        if (!op->scene_) {
            scenes_.push_back(std::make_unique<Scene>(*this, op->name_));
            op->scene_ = scenes_.back().get();
            try {
                Build(*op->scene_, op->name_);
            } catch (...) {
                // A failed load leaves the queue and its half-built scene is unloaded before the
                // error goes on, so the next call starts with the next request. Its callbacks do
                // not run.
                pendingLoads_.erase(pendingLoads_.begin());
                UnloadScene(*op->scene_);
                op->scene_ = nullptr;
                throw;
            }
            op->progress_ = 0.9f;
        }
        if (!op->allowSceneActivation) return;
        // Taken off the queue before anything wakes, so an error from a component or callback does
        // not bring the same load back. A load queued by a callback is served by this same loop.
        pendingLoads_.erase(pendingLoads_.begin());
        if (op->mode_ == LoadSceneMode::Single) {
            // The old scenes go before the new one is activated, so its components do not wake
            // among objects about to vanish.
            UnloadAllExcept(op->scene_);
            active_ = op->scene_;
        }
        op->scene_->Activate();
        op->progress_ = 1.0f;
        op->done_ = true;
        // Moved out, with done_ already set, so OnCompleted called from a callback runs at once
        // instead of growing the list being walked.
        auto callbacks = std::move(op->callbacks_);
        for (auto& cb : callbacks) cb(*op);
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Told first, while the scene and its objects are still whole.
    engine_.NotifySceneUnloading(scene);
    // The scene leaves the list before it is destroyed, so OnDestroy hooks that look up loaded
    // scenes no longer find it; owned keeps it alive until the reset below.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    if (active_ == &scene) active_ = nullptr;
    owned.reset();
}

void SceneManager::UnloadAllExcept(Scene* keep) {
    // Collected first because UnloadScene erases from scenes_. A null keep selects every scene in
    // it.
    std::vector<Scene*> doomed;
    for (auto& s : scenes_)
        if (s.get() != keep) doomed.push_back(s.get());
    for (Scene* s : doomed) UnloadScene(*s);
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s->IsActivated()) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out = LoadedScenes();
    out.push_back(persistent_.get());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->IsActivated() && s->Name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::ActiveScene() {
    if (active_) return *active_;
    // A scene still being built is passed over. With none activated, the call itself adds a new
    // scene, so it can change what LoadedScenes returns.
    for (const auto& s : scenes_)
        if (s->IsActivated()) return *s;
    return CreateScene("Untitled");
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().Parent())
        throw std::logic_error("DontDestroyOnLoad only works for root objects");
    if (&object.scene() == persistent_.get()) return;
    // Must come before the move, while scene() still names the old scene.
    object.scene().RemoveRoot(object);
    object.MoveToScene(*persistent_);
    persistent_->AddRoot(object);
}

void SceneManager::Destroy(GameObject& object) {
    // A second call finds the mark and returns, so the object is queued once.
    if (object.destroying_) return;
    object.destroying_ = true;
    // What follows the subtree's transforms must stop counting it at once.
    object.transform().NotifyWatchers(true);
    destroyObjects_.emplace_back(&object);
}

void SceneManager::Destroy(Component& component) {
    if (component.destroying_) return;
    destroyComponents_.emplace_back(&component);
    // Marked at once so GetComponent stops finding it, as callers expect after Destroy.
    component.destroying_ = true;
}

// Works in passes over the whole subtree: deactivate, call OnDestroy, unlink, free. Hooks
// therefore run while the subtree's objects are still allocated, unless a hook destroys some
// itself.
void SceneManager::DestroyImmediate(GameObject& object) {
    object.destroying_ = true;
    std::vector<GameObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().Children())
            subtree.push_back(&child->gameObject());
    // Hooks in the passes below may destroy members of the subtree, so each entry is looked up
    // again before use.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (const auto& ref : refs)
        if (GameObject* o = ref.Get()) o->DeactivateSelf();
    for (const auto& ref : refs)
        if (GameObject* o = ref.Get())
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                c.destroying_ = true;
                if (c.awoken_) {
                    // Cleared before the call, so a nested destroy does not run OnDestroy twice. A
                    // component that never woke gets no OnDestroy.
                    c.awoken_ = false;
                    c.OnDestroy();
                }
            }
    if (!Object::Find(object.Id())) return;  // an OnDestroy hook destroyed it already
    Scene& scene = object.scene();
    // Only the top object is unlinked from outside the subtree; the links below it go when the
    // objects are freed.
    if (Transform* parent = object.transform().Parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform()));
        object.transform().parent_ = nullptr;
    } else {
        scene.RemoveRoot(object);
    }
    // Free children before parents; each entry was alive a moment ago.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (GameObject* o = it->Get()) {
            // For a chain A, B, C the order is C, B, A, so these pointers already refer to freed
            // children.
            o->transform().children_.clear();
            o->scene().Release(*o).reset();
        }
}

void SceneManager::DestroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    owner.DeactivateComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    auto& list = owner.components_;
    // Searched for only after the hooks have run, as they may have changed the list. Erasing the
    // entry frees the component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::RunStarts() {
    // Starts requested while this runs (components made in a Start) run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled before its first Start can
        // be queued again later.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so a component that turns itself off and on inside Start is not
        // started twice.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void SceneManager::RunDestroys() {
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Hooks may queue more destroys, so each round works on a list of its own and the outer
        // loop repeats until both queues stay empty.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    }
}

}  // namespace engine
