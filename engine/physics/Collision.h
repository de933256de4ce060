#pragma once
// What the physics world tells components after a fixed step: the begin of a
// solid contact and a collider entering or leaving a trigger. A component
// receives them by implementing the handler interfaces below; every live
// component of both objects involved (and of the body's object when a
// collider sits below its body) is called.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider;
class RigidBody;

// One side's view of a contact that began. Pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidBody = nullptr;  // the other collider's body, or nullptr if static
    glm::vec3 point{0.0f};           // world contact point
    glm::vec3 normal{0.0f};          // points from the other collider toward this one
    // This side's velocity minus the other's at the contact point, taken
    // before the step: how fast the two ran into each other.
    glm::vec3 relativeVelocity{0.0f};

    GameObject& gameObject() const;
};

class ICollisionHandler {
  public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;

  protected:
    ~ICollisionHandler() = default;
};

class ITriggerHandler {
  public:
    // `other` is the collider on the far side: the one that entered this
    // object's trigger, or the trigger this object's collider entered.
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;

  protected:
    ~ITriggerHandler() = default;
};

}  // namespace engine::physics
