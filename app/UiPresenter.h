#pragma once
// Hands the UI toolkit's draw list to the renderer every frame, so the
// widgets draw over the 3D scene. The UI builds its list in LateUpdate; this
// submits it in the render phase just before the renderer draws.
#include "engine/core/System.h"

namespace engine {
class Engine;
}

namespace app {

class UiPresenter final : public engine::System {
  public:
    static constexpr int kOrder = 900;  // after UiSystem (800), before RenderSystem (1000)
    explicit UiPresenter(engine::Engine& engine) : engine_(engine) {}
    void Render() override;

  private:
    engine::Engine& engine_;
};

}  // namespace app
