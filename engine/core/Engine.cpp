/*
 * Runs each frame as a fixed interleaving of component lists kept by the scene manager, systems
 * sorted by their order, and queued starts and destructions. Engines stack through one global
 * pointer, each putting its predecessor back when it dies. Teardown empties the scenes first and
 * drops the systems last, so hooks that run during unloading can still use the systems.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)), previous_(gCurrent) {
    // previous_ has already saved the older engine, so nested engines must be destroyed in reverse
    // order of creation for the pointer to stay valid.
    gCurrent = this;
}

Engine::~Engine() {
    if (!shutDown_) UnloadEverything();
    scenes_.reset();  // components may still reach systems while they are destroyed
    // In run order: coroutine frames torn down with the routine system may
    // still reach systems that run after it.
    for (auto& entry : systems_) entry.system.reset();
    systems_.clear();
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("No engine is running");
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::AddSystem(std::type_index type, int order, std::unique_ptr<System> system) {
    // upper_bound places a newcomer behind entries of equal order, so ties run in order of
    // creation: adding 10 to 5, 10, 20 gives 5, 10, new 10, 20.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    systems_.insert(at, Entry{type, order, std::move(system)});
}

template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
    // Index loop: a system may make another on first use while this runs.
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].system);
}

void Engine::Step(float unscaledDelta) {
    SceneManager& sm = *scenes_;
    sm.ProcessLoads();
    time_.BeginFrame(unscaledDelta);

    const int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.inFixedStep_ = true;
        time_.fixedTime_ += time_.fixedDeltaTime_;
        sm.fixedUpdate_.ForEach([](Component& c) {
            // Fixed steps come before RunStarts, so a component enabled since the last frame is on
            // the list but not started, and misses this frame's steps.
            if (c.started_) c.FixedUpdate();
        });
        ForEachSystem([](System& s) { s.FixedStep(); });
        time_.inFixedStep_ = false;
    }

    ForEachSystem([](System& s) { s.PreUpdate(); });
    sm.RunStarts();
    sm.update_.ForEach([](Component& c) {
        if (c.started_) c.Update();
    });
    ForEachSystem([](System& s) { s.Update(); });
    sm.lateUpdate_.ForEach([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    ForEachSystem([](System& s) { s.LateUpdate(); });
    ForEachSystem([](System& s) { s.Render(); });
    sm.RunDestroys();
    ForEachSystem([](System& s) { s.EndFrame(); });
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
    // A callback may destroy other components, so handles are collected first and a dead one reads
    // as null and is skipped. One that is merely disabled meanwhile still gets its call.
    std::vector<Ref<Component>> live;
    for (Scene* scene : scenes_->AllScenes())
        for (Component* c : scene->FindObjectsOfType<Component>(false))
            if (c->IsActiveAndEnabled()) live.emplace_back(c);
    for (const auto& ref : live)
        if (Component* c = ref.Get()) fn(*c);
}

void Engine::NotifyFocus(bool hasFocus) {
    ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
    ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the hooks run, so a Shutdown call from OnApplicationQuit returns at once and the
    // destructor does not unload again.
    shutDown_ = true;
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
    UnloadEverything();
}

void Engine::UnloadEverything() {
    scenes_->UnloadAllExcept(nullptr);
    // Systems hear of the surviving scene too, while its objects still live.
    NotifySceneUnloading(*scenes_->persistent_);
    scenes_->persistent_->DestroyAllImmediate();
}

void Engine::NotifySceneUnloading(Scene& scene) {
    ForEachSystem([&](System& s) { s.OnSceneUnloading(scene); });
}

void Engine::NotifyComponentDisabled(Component& component) {
    ForEachSystem([&](System& s) { s.OnComponentDisabled(component); });
}

}  // namespace engine
