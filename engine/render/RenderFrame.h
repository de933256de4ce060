#pragma once
// What the render system hands its backend each frame: per camera, the
// visible opaque draws (near to far) and transparent draws and particle
// systems (far to near), the light and the shadow casters that can shade
// something, the global shader values and the UI draw lists. Pointers are
// valid for the Draw call only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render {

class Material;
class Mesh;
class ParticleSystem;
class ShaderValues;
enum class CameraClearFlags : uint8_t;

struct DrawItem {
    const Mesh* mesh = nullptr;                 // set for mesh renderers
    const ParticleSystem* particles = nullptr;  // set for particle systems
    const Material* material = nullptr;         // never null
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // camera to the centre of the bounds
    bool receiveShadows = true;
};

struct CameraView {
    glm::mat4 view{1.0f};  // world to GL eye space (z flipped)
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0};  // world axes of the screen, for billboards
    CameraClearFlags clearFlags{};
    glm::vec4 backgroundColor{0.0f};
    const Material* sky = nullptr;  // set when the camera clears to the sky
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

struct LightView {
    bool enabled = false;
    glm::vec3 direction{0, -1, 0};  // the way the light travels, world space
    glm::vec3 color{1.0f};          // colour times intensity
    bool shadows = false;
    glm::mat4 shadowViewProjection{1.0f};  // world to the shadow map's clip space
    // False while neither the casters nor the light have moved since the
    // last shadowed frame: the backend keeps the map it drew then.
    bool redrawShadowMap = false;
};

struct RenderFrame {
    glm::ivec2 screenSize{0};
    const ShaderValues* globals = nullptr;
    glm::vec3 ambient{0.0f};
    LightView light;
    std::vector<DrawItem> shadowCasters;
    std::vector<CameraView> cameras;  // in draw order
    std::vector<const ui::UiDrawList*> ui;
};

}  // namespace engine::render
