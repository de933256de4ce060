/*
 * Owns a scene's objects and decides when they wake. Objects made before activation wait for
 * Activate, which walks the whole tree from the roots; those made under a BuildScope are also
 * listed in built_ and wake when the outermost hold ends. Ownership sits in objects_, whose order
 * is free to change, while roots_ holds plain pointers in a kept order.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name) : manager_(manager), name_(std::move(name)) {}

Scene::~Scene() { DestroyAllImmediate(); }

Engine& Scene::engine() const { return manager_.engine(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    Adopt(std::move(object));
    roots_.push_back(&ref);
    // Listed as a Ref, since the object may be gone before the hold ends; Wake skips such entries.
    if (holds_ > 0) built_.emplace_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene), uncaught_(std::uncaught_exceptions()) {
    ++scene_.holds_;
}

Scene::BuildScope::~BuildScope() {
    if (!held_) return;
    // Compared with the count at construction, so a scope opened while another error is already
    // unwinding still wakes its objects if it ends normally.
    if (std::uncaught_exceptions() > uncaught_) {
        --scene_.holds_;
        return;
    }
    try {
        Wake();
    } catch (const std::exception& e) {
        Log::Error("Waking the objects built in scene '{}' failed: {}", scene_.name_, e.what());
    }
}

void Scene::BuildScope::Wake() {
    if (!held_) return;
    // Cleared before anything wakes, so the destructor does not release the hold a second time
    // when a component throws.
    held_ = false;
    // With two nested scopes holds_ goes from 2 to 1 here, and the outer scope wakes both sets. In
    // a scene not yet activated, Activate does the waking.
    if (--scene_.holds_ > 0 || !scene_.activated_) return;
    // Awake and enable what was built, in creation order, parents before children.
    std::vector<Ref<GameObject>> built;
    // Swapped out so that objects built by a waking component collect in a fresh list, not the one
    // being walked.
    built.swap(scene_.built_);
    for (const Ref<GameObject>& ref : built)
        if (GameObject* o = ref.Get(); o && o->ActiveInHierarchy()) o->ActivateSelf();
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    // The walk below reaches these objects from the roots, so a later Wake must not go over them
    // again.
    built_.clear();
    std::vector<GameObject*> order;
    for (GameObject* root : roots_) order.push_back(root);
    // The list grows while it is walked, level by level: root A with children B and C, and D under
    // B, gives A, B, C, D.
    for (size_t i = 0; i < order.size(); ++i)
        for (Transform* child : order[i]->transform().Children()) order.push_back(&child->gameObject());
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    // An object may move to another scene while this wakes (kept across loads by its own
    // Awake); its subtree still wakes if that scene runs, and never in one still being built.
    for (const Ref<GameObject>& ref : refs)
        if (GameObject* o = ref.Get(); o && o->ActiveInHierarchy() && o->scene().LifecycleRuns())
            o->ActivateSelf();
}

GameObject* Scene::FindObject(std::string_view name) const {
    for (GameObject* root : roots_) {
        if (root->Name() == name) return root;
        std::vector<Transform*> stack(root->transform().Children().begin(),
                                      root->transform().Children().end());
        // Each root's whole tree is searched before the next root, so a child of the first root
        // wins over a second root of the same name. Inactive objects are found too.
        for (size_t i = 0; i < stack.size(); ++i) {
            if (stack[i]->gameObject().Name() == name) return &stack[i]->gameObject();
            for (Transform* c : stack[i]->Children()) stack.push_back(c);
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// The last object fills the gap, so removal needs no search: taking slot 1 of 4 moves the object
// in slot 3 to slot 1 and updates its sceneSlot_. The object must belong to this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const size_t slot = object.sceneSlot_;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return out;
}

void Scene::AddRoot(GameObject& object) { roots_.push_back(&object); }

void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::DestroyAllImmediate() {
    while (!roots_.empty()) manager_.DestroyImmediate(*roots_.back());
    objects_.clear();
}

}  // namespace engine
