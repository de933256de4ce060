#pragma once
// A loaded scene: it owns its game objects and keeps its root objects in
// order. Lifecycle calls start only once the scene is activated, so a scene
// (or a template instance) can be built whole before anything in it wakes up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;
class SceneManager;

class Scene {
public:
    Scene(SceneManager& manager, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsActivated() const { return activated_; }
    SceneManager& manager() const { return manager_; }
    Engine& engine() const;

    // A new active object, a root unless a parent is given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Holds back Awake/OnEnable of objects made while it lives, so a tree
    // being built (a template instance) wakes up whole, in creation order.
    // Wake ends the hold, and when it was the outermost one wakes what was
    // built; an error thrown by a woken component comes out of Wake. A scope
    // left without Wake does the same but logs such an error, since nothing
    // may throw from a destructor; one left by an error wakes nothing.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        void Wake();

    private:
        Scene& scene_;
        int uncaught_;
        bool held_ = true;
    };

    // True while lifecycle calls run for objects of this scene.
    bool LifecycleRuns() const { return activated_ && holds_ == 0; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    GameObject* FindObject(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    void Activate();
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void DestroyAllImmediate();

    SceneManager& manager_;
    std::string name_;
    bool activated_ = false;
    int holds_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<GameObject>> built_;  // made while lifecycle was held back
};

}  // namespace engine
