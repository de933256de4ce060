/*
 * Binds each name to its component type; call it once per registry, since registering a name twice
 * throws std::logic_error.
 */
#include "common/ui/CommonUiComponents.h"

#include "common/ui/MaskableProgress.h"
#include "common/ui/NumberedPanel.h"
#include "engine/assets/ComponentRegistry.h"

namespace QuillonCommon::UI {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<MaskableProgress>("MaskableProgress");
    registry.Register<Game::UI::Window::NumberedPanel>("NumberedPanel");
}

}  // namespace QuillonCommon::UI
