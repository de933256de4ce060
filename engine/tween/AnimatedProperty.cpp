/*
 * Keeps one process-wide table from property names to a pair of functions: one finds the object
 * that holds a value, the other writes a float into it. The table is built with the transform's
 * values on first use and then grows through registration. Lookups hand out pointers into it,
 * which stay good because a map does not move its entries and none is removed.
 */
#include "engine/tween/AnimatedProperty.h"

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Object* ObjectItself(GameObject& object) {
    return &object;
}

// One axis of a transform's local vector, the other two left as they are
// (Euler angles as read back from the rotation: unchanged while x stays
// within -90..90 degrees).
template <auto Get, auto Set, int Axis>
void SetAxis(Object& holder, float value) {
    // The cast holds because these setters are paired with ObjectItself, which returns the
    // GameObject.
    Transform& t = static_cast<GameObject&>(holder).transform();
    glm::vec3 v = (t.*Get)();
    v[Axis] = value;
    (t.*Set)(v);
}

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

template <auto Get, auto Set>
void AddAxes(Table& table, const std::string& vector) {
    void (*const setters[])(Object&, float) = {&SetAxis<Get, Set, 0>, &SetAxis<Get, Set, 1>,
                                               &SetAxis<Get, Set, 2>};
    for (int axis = 0; axis < 3; ++axis) {
        std::string name = vector + "." + "xyz"[axis];
        table.emplace(name, AnimatedProperty{name, &ObjectItself, setters[axis]});
    }
}

Table& Properties() {
    static Table table = [] {
        Table t;
        AddAxes<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, "localPosition");
        AddAxes<&Transform::LocalScale, &Transform::SetLocalScale>(t, "localScale");
        AddAxes<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(t,
                                                                               "localEulerAngles");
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
        // Functions are compared by address, so a repeat must pass the very same ones.
        if (it->second.find == property.find && it->second.set == property.set) return;
        throw std::logic_error("Animated property '" + property.name + "' is registered twice");
    }
    // The key needs its own copy, since the property is moved into the table along with its name.
    std::string name = property.name;
    table.emplace(std::move(name), std::move(property));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    const Table& table = Properties();
    // std::less<> lets the map compare a string_view directly, without building a string.
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::string AnimatedProperties::Names() {
    std::string names;
    for (const auto& [name, property] : Properties()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace engine
