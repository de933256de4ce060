#pragma once
// Registers the game UI's components under the names scene files use.
namespace engine {
class ComponentRegistry;
}

namespace UI {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace UI
