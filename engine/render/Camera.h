#pragma once
// A perspective camera on a game object: it looks along its transform's +z
// with +y up. It draws the layers set in its culling mask (bit n = layer n)
// after clearing to the sky or a solid colour. Screen points are pixels with
// the origin at the top left and y down, like pointer events.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::render {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;  // cameras draw in increasing depth

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }
    // Width over height of the screen the camera draws to.
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The enabled camera tagged "MainCamera", else the first enabled one, else nullptr.
    static Camera* Main(Engine& engine);

    static void Fields(FieldSet<Camera>& f);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
