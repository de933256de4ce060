#pragma once
// A rigid body: makes its object (and the solid colliders on it and below
// it) move under gravity, forces and contacts. Dynamic bodies are moved by
// the solver and write their pose back to the transform after each fixed
// step; kinematic bodies follow their transform and push dynamic bodies
// without being pushed. Moving a body's transform from code teleports it.
//
// Fields are the authored values, read when the body joins its world at the
// next fixed step or query after it is enabled (so code may set them right
// after AddComponent); later changes go through the setters.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::physics {

class PhysicsWorld;
struct BodyEntry;

enum class ForceMode {
    Force,           // newtons, applied over the next fixed step
    Acceleration,    // like Force, mass ignored
    Impulse,         // an instant change of momentum (newton seconds)
    VelocityChange,  // an instant change of velocity, mass ignored
};

class RigidBody final : public Component {
  public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    // Fraction of the velocity lost per second.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;

    void SetMass(float value);  // throws unless finite and above 0
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool enabled);
    void SetDamping(float linear, float angular);

    // A kinematic body reads as still: it only moves by its transform. A body
    // out of its world keeps the velocity it had and resumes with it.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);  // ignored while kinematic
    glm::vec3 AngularVelocity() const;            // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);

    // Forces act on dynamic bodies in a world; otherwise they are ignored.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // The explosion law. With p the body's centre of mass and d = |p - centre|:
    //   d > radius (or radius <= 0): no effect;
    //   magnitude = strength * (1 - d / radius), falling off linearly to 0 at the radius;
    //   direction = normalise(p - (centre - up * upwardModifier)): the explosion is
    //     seen from a point `upwardModifier` below its centre, which lifts what it
    //     throws (straight up when p is that point);
    //   then AddForce(direction * magnitude, mode).
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                           float upwardModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return entry_ != nullptr; }

    static void Fields(FieldSet<RigidBody>& f);

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    BodyEntry* entry_ = nullptr;
    glm::vec3 velocity_{0.0f};  // while out of a world
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine::physics
