#pragma once
// The renderer as the game sees it: cameras, mesh renderers, the light and
// particle systems register themselves while enabled; once per frame (after
// LateUpdate) the system culls by camera mask and view, sorts opaque draws
// near to far and transparent ones far to near, and hands the frame to its
// backend. Headless by default; the window installs the OpenGL backend.
//
//   auto& render = engine.Get<render::RenderSystem>();
//   render.globals().SetColor("_FogColor", {0.7f, 0.8f, 1.0f, 1.0f});
//   render.settings().skybox = skyMaterial;
//   render.SubmitUi(drawList);  // each frame, before Render
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/ShadowFit.h"

namespace engine {
class Engine;
}

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

struct RenderSettings {
    glm::vec3 ambientLight{0.42f, 0.44f, 0.50f};
    // Drawn by cameras that clear to the sky; a built-in gradient when empty.
    std::shared_ptr<Material> skybox;
    // Shadows cover the renderers within this distance of the main camera.
    float shadowDistance = 40.0f;
};

struct FrameStats {
    int cameras = 0;
    int opaqueDraws = 0;
    int transparentDraws = 0;  // meshes and particle systems
    int culled = 0;            // renderers a camera's mask or view left out
    int particles = 0;
    int uiBatches = 0;
    int shadowPasses = 0;  // 1 when the shadow map had to be drawn again
};

class RenderSystem final : public System {
  public:
    static constexpr int kOrder = 1000;  // after every system that submits UI

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    ShaderValues& globals() { return globals_; }
    RenderSettings& settings() { return settings_; }

    // In pixels; the window keeps it up to date. 540 x 960 until told.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size);

    // Draws `list` over the 3D picture this frame; later lists draw on top.
    // Call it before Render (in LateUpdate, or from a system of lower order);
    // the list must stay alive until then.
    void SubmitUi(const ui::UiDrawList& list);

    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    Light* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    // The frame last built and what it held.
    const RenderFrame& LastFrame() const { return frame_; }
    const FrameStats& LastStats() const { return stats_; }

    void Render() override;

  private:
    friend class Camera;
    friend class Light;
    friend class MeshRenderer;
    friend class ParticleSystem;

    template <class T>
    static void AddUnique(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }

    void BuildFrame();
    void BuildCamera(const Camera& camera, CameraView& view);
    void BuildLight(const Camera* main);
    void FitShadows(const Camera& main);

    // What the shadow map was last drawn from: each caster and the light's matrix.
    struct ShadowKey {
        uint64_t mesh = 0;
        uint64_t version = 0;
        glm::mat4 model{1.0f};
        bool operator==(const ShadowKey&) const = default;
    };

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    ShaderValues globals_;
    RenderSettings settings_;
    Material defaultMaterial_;
    Material defaultSky_;
    std::vector<Camera*> orderedCameras_;
    glm::ivec2 screenSize_{540, 960};
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<const ui::UiDrawList*> ui_;
    RenderFrame frame_;
    FrameStats stats_;
    ShadowFit shadowFit_;
    std::vector<const MeshRenderer*> fitted_;  // in the order given to shadowFit_
    std::vector<ShadowKey> shadowKeys_, shadowKeysNow_;
    glm::mat4 shadowViewProjection_{1.0f};
};

}  // namespace engine::render
