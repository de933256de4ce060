/*
 * Lists the physics components' fields by name and registers the component types. The member
 * pointers refer to the fields themselves and not to the setters, so CheckedSize plays no part
 * here. That is why each BuildShape has to cope with whatever value is stored.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/FieldSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

namespace {

// Adds the fields shared by the colliders and returns the same set, so a caller can chain its own
// after them. T is the derived type, to which pointers to Collider members convert.
template <class T>
FieldSet<T>& ColliderFields(FieldSet<T>& f) {
    return f.Add("isTrigger", &Collider::isTrigger)
        .Add("center", &Collider::center)
        .Add("friction", &Collider::friction)
        .Add("bounciness", &Collider::bounciness);
}

}  // namespace

void RigidBody::Fields(FieldSet<RigidBody>& f) {
    f.Add("mass", &RigidBody::mass)
        .Add("isKinematic", &RigidBody::isKinematic)
        .Add("useGravity", &RigidBody::useGravity)
        .Add("linearDamping", &RigidBody::linearDamping)
        .Add("angularDamping", &RigidBody::angularDamping);
}

void SphereCollider::Fields(FieldSet<SphereCollider>& f) {
    ColliderFields(f).Add("radius", &SphereCollider::radius);
}

void BoxCollider::Fields(FieldSet<BoxCollider>& f) {
    ColliderFields(f).Add("size", &BoxCollider::size);
}

// The direction gets no range check here; BuildShape treats a value outside 0 to 2 as y.
void CapsuleCollider::Fields(FieldSet<CapsuleCollider>& f) {
    ColliderFields(f)
        .Add("radius", &CapsuleCollider::radius)
        .Add("height", &CapsuleCollider::height)
        .Add("direction", &CapsuleCollider::direction);
}

void CylinderCollider::Fields(FieldSet<CylinderCollider>& f) {
    ColliderFields(f)
        .Add("radius", &CylinderCollider::radius)
        .Add("height", &CylinderCollider::height);
}

// A wallPieces of 100 can be stored this way, and BuildShape then clamps it to 64.
void CupCollider::Fields(FieldSet<CupCollider>& f) {
    ColliderFields(f)
        .Add("radius", &CupCollider::radius)
        .Add("height", &CupCollider::height)
        .Add("wallThickness", &CupCollider::wallThickness)
        .Add("wallPieces", &CupCollider::wallPieces);
}

// The strings are independent of the C++ class names, so renaming a class does not change its
// registered name.
void RegisterComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody>("RigidBody");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CylinderCollider>("CylinderCollider");
    registry.Register<CupCollider>("CupCollider");
}

}  // namespace engine::physics
