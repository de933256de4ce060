#pragma once
// Draws a mesh with a material at its game object's transform, on the
// object's layer. The shared material may be used by many renderers;
// material() gives this renderer its own copy on first use, so changing it
// (a fade, a tint) shows on this renderer alone.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as given; edits show on every renderer sharing it.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Also drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared material (or a white
    // default) on first use.
    Material& material();
    bool HasOwnMaterial() const { return own_ != nullptr; }
    // What is drawn: the own copy if there is one, else the shared material.
    const Material* DrawnMaterial() const;

    // Casting stops once the material's alpha is below one half.
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh's bounds in world space; empty at the object's position without a mesh.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> own_;
};

}  // namespace engine::render
