#pragma once
// The start scene shown until the game's own scenes exist: a felt table
// seen from the player's end, six red cups with a drink in each, a ball in
// flight with its aim spheres (layer 1), a splash of particles on the front
// cup, one light with shadows, fog towards the far end, a title and a button
// that shows or hides the aim spheres.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace app {

struct DemoScene {
    static constexpr glm::vec4 kTableColor{0.13f, 0.50f, 0.28f, 1.0f};
    static constexpr glm::vec4 kCupColor{0.86f, 0.11f, 0.13f, 1.0f};
    static constexpr glm::vec4 kBallColor{0.97f, 0.97f, 0.95f, 1.0f};
    static constexpr glm::vec4 kSphereColor{1.0f, 0.88f, 0.25f, 0.85f};
    static constexpr float kCupRadius = 0.3f;
    static constexpr float kCupHeight = 0.55f;
    static constexpr float kCupWall = 0.03f;
    static constexpr glm::vec4 kTitleColor{0.05f, 0.07f, 0.12f, 0.65f};
    static constexpr glm::vec4 kButtonColor{0.13f, 0.42f, 0.90f, 1.0f};

    engine::Ref<engine::render::Camera> camera;
    engine::Ref<engine::GameObject> table;
    engine::Ref<engine::GameObject> ball;
    std::vector<engine::Ref<engine::GameObject>> cups;
    std::vector<engine::Ref<engine::GameObject>> aimSpheres;
    engine::Ref<engine::ui::RectTransform> title;   // "Title", a label on a dark panel
    engine::Ref<engine::ui::RectTransform> button;  // "AimSpheresButton"

    // Builds it into `scene`, sets the lighting values and the frame rate,
    // and adds the "Demo: toggle aim spheres" debug action. The widgets are
    // UI toolkit objects, drawn through UiPresenter.
    static DemoScene Build(engine::Scene& scene);
    // Shows or hides what the main camera draws on layer 1; false without a camera.
    static bool ToggleAimSpheres(engine::Engine& engine);
};

}  // namespace app
