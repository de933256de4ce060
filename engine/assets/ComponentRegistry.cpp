/*
 * Stores component types under unique, non-empty names and finds them again, giving null for an
 * unknown one.
 */
#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

void ComponentRegistry::Add(ComponentType type) {
    // A copy, since type is moved from before the error message needs the name.
    std::string name = type.Name();
    if (name.empty()) throw std::logic_error("A component type needs a name");
    if (!types_.emplace(name, std::move(type)).second)
        throw std::logic_error("Component type '" + name + "' is registered twice");
}

}  // namespace engine
