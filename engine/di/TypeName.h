#pragma once
// Readable type names for composition errors: the demangled name of a type,
// worked out once per type and kept for the rest of the run.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine::di {

// "ns::Foo" rather than "N2ns3FooE".
const std::string& TypeName(std::type_index type);

// The last part of the name, outside template arguments: "Foo" for "ns::Foo".
std::string SimpleTypeName(std::type_index type);

template <class T>
const std::string& TypeName() {
    static const std::string& name = TypeName(std::type_index(typeid(T)));
    return name;
}

}  // namespace engine::di
