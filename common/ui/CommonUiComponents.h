#pragma once
// Registers the common library's UI components under the names scene files use.
namespace engine {
class ComponentRegistry;
}

namespace QuillonCommon::UI {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace QuillonCommon::UI
