#pragma once
// Small types the container tests bind: plain services, an interface with
// two implementations, and components that record how they were injected.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"

namespace ditest {

using namespace engine;

// What happened, in order, across the instances of one test.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct Service {
    int value = 0;
};

struct Part {
    Part() { Log().push_back("Part"); }
};

struct IPlugin {
    virtual ~IPlugin() = default;
    virtual std::string Name() const = 0;
};
struct PluginA : IPlugin {
    std::string Name() const override { return "A"; }
};
struct PluginB : IPlugin {
    std::string Name() const override { return "B"; }
};

struct Widget : Component {
    Service* service = nullptr;
    bool serviceSetBeforeAwake = false;
    void Construct(Service& s) { service = &s; }
    void Awake() override { serviceSetBeforeAwake = service != nullptr; }
};

struct InjectedWidget : Widget, di::Injectable<InjectedWidget> {};

}  // namespace ditest
