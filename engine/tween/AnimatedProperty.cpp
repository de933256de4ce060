#include "engine/tween/AnimatedProperty.h"

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Object* ObjectItself(GameObject& object) {
    return &object;
}

Transform& TransformOf(Object& holder) {
    return static_cast<GameObject&>(holder).transform();
}

template <int Axis>
void SetLocalPosition(Object& holder, float value) {
    Transform& t = TransformOf(holder);
    glm::vec3 p = t.LocalPosition();
    p[Axis] = value;
    t.SetLocalPosition(p);
}

template <int Axis>
void SetLocalScale(Object& holder, float value) {
    Transform& t = TransformOf(holder);
    glm::vec3 s = t.LocalScale();
    s[Axis] = value;
    t.SetLocalScale(s);
}

// The other two angles are read back from the rotation, so they keep what
// they were as long as x stays within -90..90 degrees.
template <int Axis>
void SetLocalEuler(Object& holder, float value) {
    Transform& t = TransformOf(holder);
    glm::vec3 e = t.LocalEulerAngles();
    e[Axis] = value;
    t.SetLocalEulerAngles(e);
}

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

Table& Properties() {
    static Table table = [] {
        Table t;
        auto add = [&t](std::string name, void (*set)(Object&, float)) {
            t.emplace(name, AnimatedProperty{name, &ObjectItself, set});
        };
        add("localPosition.x", &SetLocalPosition<0>);
        add("localPosition.y", &SetLocalPosition<1>);
        add("localPosition.z", &SetLocalPosition<2>);
        add("localScale.x", &SetLocalScale<0>);
        add("localScale.y", &SetLocalScale<1>);
        add("localScale.z", &SetLocalScale<2>);
        add("localEulerAngles.x", &SetLocalEuler<0>);
        add("localEulerAngles.y", &SetLocalEuler<1>);
        add("localEulerAngles.z", &SetLocalEuler<2>);
        return t;
    }();
    return table;
}

}  // namespace

void AnimatedProperties::Register(AnimatedProperty property) {
    if (property.name.empty() || !property.find || !property.set)
        throw std::logic_error("An animated property needs a name, a find and a set");
    Table& table = Properties();
    if (auto it = table.find(property.name); it != table.end()) {
        if (it->second.find == property.find && it->second.set == property.set) return;
        throw std::logic_error("Animated property '" + property.name + "' is registered twice");
    }
    std::string name = property.name;
    table.emplace(std::move(name), std::move(property));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    const Table& table = Properties();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::string AnimatedProperties::Names() {
    std::string names;
    for (const auto& [name, property] : Properties()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace engine
