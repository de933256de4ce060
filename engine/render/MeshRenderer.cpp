/*
 * Keeps the renderer in the RenderSystem's list while it is enabled and settles which material it
 * draws with: its own copy, once made, hides the shared one until SetSharedMaterial drops it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // References handed out earlier by material() dangle after this.
    own_.reset();
}

Material& MeshRenderer::material() {
    // The copy is a snapshot, so later edits to the shared material don't reach it.
    if (!own_) own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
    return *own_;
}

const Material* MeshRenderer::DrawnMaterial() const {
    return own_ ? own_.get() : shared_.get();
}

Bounds MeshRenderer::WorldBounds() const {
    const glm::mat4& m = transform().LocalToWorld();
    if (!mesh_) {
        const glm::vec3 p(m[3]);
        return Bounds{p, p};
    }
    return mesh_->bounds().Transformed(m);
}

void MeshRenderer::OnEnable() {
    RenderSystem::AddUnique(engine().Get<RenderSystem>().renderers_, this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* r = engine().Find<RenderSystem>()) std::erase(r->renderers_, this);
}

}  // namespace engine::render
