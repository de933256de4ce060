#pragma once
// A part of the engine that runs once per frame beside the components
// (physics, tweens, routines, input, rendering). Systems are made on first
// use by Engine::Get<S>() and run in the order of their kOrder constant.
namespace engine {

class Component;
class Scene;

class System {
public:
    virtual ~System() = default;
    virtual void FixedStep() {}   // after the components' FixedUpdate
    virtual void PreUpdate() {}   // before Start and Update: input dispatch
    virtual void Update() {}      // after the components' Update
    virtual void LateUpdate() {}  // after the components' LateUpdate
    virtual void Render() {}
    virtual void EndFrame() {}    // after deferred destruction
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    // After a component's OnDisable, on every path: disabled, object
    // deactivated, or destroyed; the component is still alive here.
    virtual void OnComponentDisabled(Component& /*component*/) {}
};

}  // namespace engine
