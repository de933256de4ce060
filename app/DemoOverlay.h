#pragma once
// The demo scene's two widgets, drawn by hand into a UI draw list until the
// game's screens exist: a title label at the top and a button at the bottom
// that shows or hides the aim spheres (layer 1 of the main camera's mask).
// Laid out on a 540 x 960 reference screen, scaled to fit and centred.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/platform/PointerEvent.h"
#include "engine/render/Image.h"
#include "engine/ui/UiDrawList.h"

namespace app {

class DemoOverlay final : public engine::Component {
  public:
    static constexpr glm::vec4 kLabelRect{70.0f, 40.0f, 400.0f, 90.0f};  // x, y, w, h
    static constexpr glm::vec4 kButtonRect{120.0f, 830.0f, 300.0f, 90.0f};
    static constexpr glm::vec4 kLabelColor{0.05f, 0.07f, 0.12f, 0.65f};
    static constexpr glm::vec4 kButtonColor{0.13f, 0.42f, 0.90f, 1.0f};
    static constexpr const char* kTitle = "CUP TOSS";
    static constexpr const char* kButtonText = "AIM SPHERES";

    // A reference rectangle in the current screen's pixels.
    glm::vec4 ToScreen(const glm::vec4& reference) const;
    // Takes a tap on the button (and flips the spheres); other events pass.
    bool HandlePointer(const engine::PointerEvent& event);
    const engine::ui::UiDrawList& DrawList() const { return list_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Build(glm::vec2 screen);

    engine::render::Image title_, buttonText_;
    engine::ui::UiDrawList list_;
    glm::vec2 builtFor_{0.0f};
};

// Shows or hides what the main camera draws on layer 1; false without a camera.
bool ToggleAimSpheres(engine::Engine& engine);

}  // namespace app
