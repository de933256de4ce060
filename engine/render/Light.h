#pragma once
// The scene's directional light: it shines along its transform's +z. The
// first enabled one lights the frame; it may cast shadows.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::render {

class Light final : public Component {
  public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    bool shadows = true;

    static void Fields(FieldSet<Light>& f);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
