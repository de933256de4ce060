#pragma once
// A piece of behaviour attached to a game object. The engine calls the
// lifecycle hooks below; a component overrides only the ones it needs, and
// only components that override Update, LateUpdate or FixedUpdate are put on
// the per-frame lists, so the rest cost nothing per frame.
//
// Order for one component: Awake (first time its object is active in the
// hierarchy), OnEnable, Start (before its first Update), Update / LateUpdate /
// FixedUpdate while active and enabled, OnDisable, OnDestroy.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    // Lifecycle hooks. Public so the engine can tell at AddComponent time
    // which of the per-frame hooks a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application focus, pause and quit, as reported by the platform.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    enum Tick : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

    template <class T>
    static constexpr uint8_t TicksOf() {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
            mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
            mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate),
                                      decltype(&Component::FixedUpdate)>)
            mask |= kFixedUpdate;
        return mask;
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class TickList;
    friend class Engine;

    GameObject* owner_ = nullptr;
    uint8_t ticks_ = 0;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    int tickSlots_[3] = {-1, -1, -1};
    bool startQueued_ = false;
};

}  // namespace engine
