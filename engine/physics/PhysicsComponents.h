#pragma once
// The physics components as templates and scene files name them, with the
// names of their authored fields: "RigidBody" (mass, isKinematic, useGravity,
// linearDamping, angularDamping) and the colliders, which all take isTrigger,
// center, friction and bounciness besides their shape: "SphereCollider"
// (radius), "BoxCollider" (size), "CapsuleCollider" (radius, height,
// direction "X" / "Y" / "Z"), "CylinderCollider" (radius, height) and
// "CupCollider" (radius, height, wallThickness, wallPieces).
#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine {

template <>
struct EnumNames<physics::CapsuleCollider::Axis> {
    static constexpr std::pair<physics::CapsuleCollider::Axis, std::string_view> kNames[] = {
        {physics::CapsuleCollider::kX, "X"},
        {physics::CapsuleCollider::kY, "Y"},
        {physics::CapsuleCollider::kZ, "Z"},
    };
};

}  // namespace engine

namespace engine::physics {

void RegisterComponents(ComponentRegistry& registry);

}  // namespace engine::physics
