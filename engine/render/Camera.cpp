/*
 * Turns a component's transform and lens settings into view and projection matrices, and uses them
 * to map points from world to screen and back. The screen size is read from RenderSystem on each
 * call, or taken as 540 by 960 when there is none. Enabling a camera enters it in RenderSystem's
 * list and disabling it takes it out again.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

namespace {
glm::vec2 ScreenOf(const Camera& c) {
    const RenderSystem* r = c.engine().Find<RenderSystem>();
    return glm::vec2(r ? r->ScreenSize() : glm::ivec2(540, 960));
}
}  // namespace

float Camera::Aspect() const {
    const glm::vec2 size = ScreenOf(*this);
    // A screen of zero height would divide by zero, so it counts as square.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The world is left-handed and GL's eye space right-handed: flipping z
    // turns "looking along +z" into GL's "looking along -z" with x still right.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 screen = ScreenOf(*this);
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    // A point in the plane of the camera has w = 0; the tiny value keeps the division finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // On a 540 by 960 screen, ndc (0, 0) lands on (270, 480), and ndc y = 1 on row 0.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, -eye.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& point) const {
    const glm::vec2 screen = ScreenOf(*this);
    const glm::vec2 ndc(point.x / screen.x * 2.0f - 1.0f, 1.0f - point.y / screen.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Ndc z = -1 is the near plane and z = 1 the far one.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Camera* Camera::Main(Engine& engine) {
    const RenderSystem* r = engine.Find<RenderSystem>();
    return r ? r->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderSystem::AddUnique(engine().Get<RenderSystem>().cameras_, this);
}

void Camera::OnDisable() {
    if (RenderSystem* r = engine().Find<RenderSystem>()) std::erase(r->cameras_, this);
}

}  // namespace engine::render
