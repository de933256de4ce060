#pragma once
// Base of the collider components: the shape an object shows the physics
// world. A solid collider on a rigid body's object or below it is part of
// that body and moves with it; without a body it is static and follows its
// transform when the object is moved (moving platforms). A trigger reports
// what enters and leaves it instead of pushing back. The collider is on its
// object's layer and answers to its object's tag.
//
// Fields are the authored values, read when the collider joins its world at
// the next fixed step or query after it is enabled (so code may set them right
// after AddComponent); later changes go through the setters.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::physics {

class PhysicsWorld;
class RigidBody;
class ShapeSet;
struct ColliderEntry;

class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space
    // Bullet combines the values of two colliders by multiplying them.
    float friction = 0.6f;
    float bounciness = 0.0f;

    void SetTrigger(bool trigger);
    void SetCenter(const glm::vec3& offset);
    void SetFriction(float value);
    void SetBounciness(float value);

    // The body this collider is part of (or rides on, for a trigger), or
    // nullptr when it is static or not in a world.
    RigidBody* AttachedRigidBody() const;
    // True while the collider is enabled on an active object and in a world.
    bool InWorld() const { return entry_ != nullptr; }
    int Layer() const;
    bool CompareTag(std::string_view tag) const;

    // The convex pieces of the shape in the object's local frame (before the
    // centre offset), their sizes multiplied by `scale`, the object's scale.
    virtual void BuildShape(ShapeSet& out, const glm::vec3& scale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // Derived setters call this so the world rebuilds the shape.
    void ShapeChanged();
    // Throws for a size that is not finite and above 0 (a setter's argument).
    static float CheckedSize(float value);
    // A stored size that is not finite and above 0 is logged and replaced by
    // a small one, so bad authored data cannot upset the solver.
    float UsableSize(float value, const char* field) const;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine::physics
