/*
 * Keeps a light in the render system's list while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void Light::OnEnable() {
    RenderSystem::AddUnique(engine().Get<RenderSystem>().lights_, this);
}

void Light::OnDisable() {
    // Without a render system there is nothing to leave.
    if (RenderSystem* r = engine().Find<RenderSystem>()) std::erase(r->lights_, this);
}

}  // namespace engine::render
