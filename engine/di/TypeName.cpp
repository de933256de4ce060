#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine::di {

namespace detail {
std::string SimpleName(const std::string& typeName);  // Container.cpp
}  // namespace detail

const std::string& TypeName(std::type_index type) {
    // Node-based map: references handed out stay valid as it grows. Main thread only.
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    return names.emplace(type, std::move(name)).first->second;
}

std::string SimpleTypeName(std::type_index type) {
    return detail::SimpleName(TypeName(type));
}

}  // namespace engine::di
