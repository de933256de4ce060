#include "ui/windows/shop/BallSkinGraphic.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace UI::Windows::Shop {
namespace {

constexpr int kSegments = 48;   // round the ball, as the ball's mesh has them in u
constexpr int kRings = 24;      // pole to pole, in v
constexpr float kTilt = 0.35f;  // radians the ball leans towards the eye
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.65f, 0.6f));  // towards the light
constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.62f;

// The sphere mesh's own mapping, so a picture sits on this ball as on the one in play.
glm::vec3 Normal(float u, float v) {
    const float theta = v * glm::pi<float>(), phi = u * glm::two_pi<float>();
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

}  // namespace

void BallSkinGraphic::Update() {
    angle_ = std::fmod(angle_ + turnSpeed * engine().time().unscaledDeltaTime(), 360.0f);
}

void BallSkinGraphic::Populate(const engine::ui::UiMeshContext& context, engine::ui::UiMesh& mesh) {
    mesh.Clear();
    if (!material) return;
    const glm::vec2 centre = context.rect.Center();
    const float radius = 0.5f * std::min(context.rect.size.x, context.rect.size.y);
    if (radius <= 0.0f) return;
    if (auto texture = material->mainTexture()) {
        mesh.image = texture.get();
        mesh.keepAlive = std::move(texture);
    }
    static const int kSpecColor = engine::render::ShaderProperty::Id("_SpecColor");
    const glm::vec3 base = glm::vec3(material->color() * color);
    const float alpha = material->color().a * color.a;
    const glm::vec3 specular =
        glm::vec3(material->values().GetColor(kSpecColor).value_or(glm::vec4(0)));
    const float turn = glm::radians(angle_);
    const float ct = std::cos(turn), st = std::sin(turn), cl = std::cos(kTilt),
                sl = std::sin(kTilt);
    // Object space to view space: turned about y, then leaned about x; z points at the eye.
    auto view = [&](glm::vec3 n) {
        const glm::vec3 t{n.x * ct + n.z * st, n.y, -n.x * st + n.z * ct};
        return glm::vec3{t.x, t.y * cl + t.z * sl, -t.y * sl + t.z * cl};
    };
    auto vertex = [&](float u, float v) {
        const glm::vec3 n = view(Normal(u, v));
        const float facing = std::max(glm::dot(n, kLight), 0.0f);
        const glm::vec3 halfway = glm::normalize(kLight + glm::vec3(0, 0, 1));
        const float glint = std::pow(std::max(glm::dot(n, halfway), 0.0f), 20.0f);
        const glm::vec3 shade =
            glm::clamp(base * (kAmbient + kDiffuse * facing) + specular * glint, 0.0f, 1.0f);
        return mesh.AddVertex(centre + radius * glm::vec2(n.x, n.y), {u, v},
                              glm::vec4(shade, alpha));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const float u0 = static_cast<float>(s) / kSegments;
            const float u1 = static_cast<float>(s + 1) / kSegments;
            const float v0 = static_cast<float>(r) / kRings;
            const float v1 = static_cast<float>(r + 1) / kRings;
            // A cell is drawn when its middle faces the eye.
            if (view(Normal(0.5f * (u0 + u1), 0.5f * (v0 + v1))).z <= 0.0f) continue;
            const uint32_t a = vertex(u0, v0), b = vertex(u1, v0), c = vertex(u1, v1),
                           d = vertex(u0, v1);
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(a, c, d);
        }
}

}  // namespace UI::Windows::Shop
