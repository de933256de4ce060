#pragma once
// The frame loop and the owner of everything that runs in it: the clock,
// the scenes and the systems (physics, tweens, routines, input, rendering).
//
// One frame, in order: pending scene loads switch in; fixed steps owed by the
// accumulator (components' FixedUpdate, then systems' FixedStep); systems'
// PreUpdate (input); Start for components enabled since the last frame;
// Update, then systems' Update (routines, tweens); LateUpdate, then systems'
// LateUpdate; systems' Render; deferred destruction; systems' EndFrame.
//
// Tests drive it with Step(seconds); the application's loop feeds it real time.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that was created last and is still alive (there is one per run).
    static Engine& Current();
    static bool HasCurrent();

    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }

    // The system of type S, made with S(Engine&) on first use. S::kOrder
    // places it among the others (lower runs first).
    template <class S>
    S& Get() {
        if (S* s = Find<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        AddSystem(typeid(S), S::kOrder, std::move(owned));
        return ref;
    }
    template <class S>
    S* Find() const {
        for (const auto& e : systems_)
            if (e.type == typeid(S)) return static_cast<S*>(e.system.get());
        return nullptr;
    }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta) {
        for (int i = 0; i < frames; ++i) Step(unscaledDelta);
    }

    // Reported by the platform; forwarded to every live component.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    // Asks the loop to end after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit, then unloads every scene, the one that survives
    // loads last (systems get OnSceneUnloading for it too). Safe to call twice.
    void Shutdown();

private:
    friend class SceneManager;
    friend class GameObject;
    struct Entry {
        std::type_index type;
        int order;
        std::unique_ptr<System> system;
    };
    void AddSystem(std::type_index type, int order, std::unique_ptr<System> system);
    void NotifySceneUnloading(Scene& scene);
    // Loaded scenes, then the one that survives loads.
    void UnloadEverything();
    void NotifyComponentDisabled(Component& component);
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn);

    Time time_;
    std::vector<Entry> systems_;
    std::unique_ptr<SceneManager> scenes_;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
