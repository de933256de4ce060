/*
 * Moves a UI image over the screen position of a launcher's active ball, and draws a finger
 * picture from distance functions when the image has none. Awake caches the image and puts its
 * pivot at the fingertip, so Place can position the tip itself. OnEnable and Update both feed
 * Place from one clock, age_, which restarts on each enable.
 */
#include "gameplay/effects/DragHint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"

namespace Gameplay {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 112;
constexpr float kOutline = 2.5f;

// Signed distance to a vertical capsule from (x, y0) to (x, y1).
float Capsule(glm::vec2 p, float x, float y0, float y1, float radius) {
    // The nearest point on the axis; subtracting the radius makes the result negative inside, -11
    // on the axis for a radius of 11.
    const float y = std::clamp(p.y, y0, y1);
    return glm::length(p - glm::vec2(x, y)) - radius;
}

// Signed distance to a rectangle with rounded corners.
float RoundRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    // Shrunk by the radius, which is taken off again at the end to round the corners.
    const glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
    const glm::vec2 q = glm::abs(p - centre) - half;
    // The first term counts outside the shrunken box, the second inside it. At the centre of a 48
    // x 45 box with radius 14, q is (-10, -8.5), giving -8.5 - 14 = -22.5, the distance to the
    // nearest edge.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

engine::ui::Sprite DragHint::FingerSprite() {
    auto image = std::make_shared<engine::render::Image>(kWidth, kHeight);
    // kTip has y up but image rows run down: (1 - 0.88) * 112 = 13.44.
    const float tipY = (1.0f - kTip.y) * kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // The smaller distance joins both shapes; the finger's axis ends at 78, inside the
            // hand that starts at 66, so no outline is drawn between them.
            const float d = std::min(Capsule(p, kWidth * 0.5f, tipY, 78.0f, 11.0f),
                                     RoundRect(p, {8.0f, 66.0f}, {56.0f, 111.0f}, 14.0f));
            // Anti-aliased edges: the outside fades over a pixel, the outline
            // blends into the white fill over a pixel.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // At d = -2 the fill is 0 and the pixel is grey; at d = -3 it is 1 and the pixel is
            // white.
            const float fill = std::clamp(-d - kOutline + 0.5f, 0.0f, 1.0f);
            const float shade = 90.0f + (255.0f - 90.0f) * fill;
            uint8_t* px = image->At(x, y);
            px[0] = px[1] = px[2] = static_cast<uint8_t>(shade);
            px[3] = static_cast<uint8_t>(255.0f * coverage);
        }
    return engine::ui::Sprite::FromImage("DragHintFinger", std::move(image));
}

void DragHint::Awake() {
    image_ = gameObject().GetComponent<engine::ui::Image>();
    if (!image_) return;
    // Drags must reach the input controller through the finger.
    image_->raycastTarget = false;
    if (!image_->sprite) image_->sprite = FingerSprite();
    if (engine::ui::RectTransform* rect = image_->rectTransform()) {
        // Anchored to the canvas corner, the origin Place measures from.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot(kTip);
    }
}

void DragHint::OnEnable() {
    if (InputController* controller = input.Get())
        controller->OnDragStartedEvent.Subscribe(this, &DragHint::OnDragStartedHandler);
    age_ = 0.0f;
    // Placed at once, so the image starts from zero alpha instead of showing its last state until
    // the next Update.
    Place();
}

void DragHint::OnDisable() {
    if (InputController* controller = input.Get())
        controller->OnDragStartedEvent.Unsubscribe(this, &DragHint::OnDragStartedHandler);
}

void DragHint::OnDragStartedHandler(glm::vec2 /*position*/) {
    gameObject().SetActive(false);
}

void DragHint::Update() {
    age_ += engine().time().deltaTime();
    Place();
}

void DragHint::Place() {
    if (!image_) return;
    // With a cycle of 1.4 and an age of 3.5, t is 0.7 / 1.4 = 0.5. A zero cycle skips the division
    // and holds t, and so the alpha, at 0.
    const float t = cycle > 0.0f ? std::fmod(age_, cycle) / cycle : 0.0f;
    // In quickly, slide, then fade out over the second half.
    image_->color.a = std::clamp(std::min(t / 0.15f, 2.0f - 2.0f * t), 0.0f, 1.0f);

    const engine::render::Camera* camera = engine::render::Camera::Main(engine());
    const Ball* ball = nullptr;
    // The first launcher with an active ball wins. With none, the fade goes on but the position
    // stays where it was.
    for (const BallController* launcher : scene().FindObjectsOfType<BallController>())
        if ((ball = launcher->ActiveBall())) break;
    engine::ui::RectTransform* rect = image_->rectTransform();
    const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!camera || !ball || !rect || !canvas) return;
    // The same screen the camera projects onto; canvas units run up from the bottom.
    const engine::render::RenderSystem* render = engine().Find<engine::render::RenderSystem>();
    const glm::vec2 screen(render ? render->ScreenSize() : glm::ivec2(540, 960));
    // The floor keeps the division below from dividing by zero.
    const float scale = std::max(canvas->ScaleFor(screen), 1e-6f);
    const glm::vec3 at = camera->WorldToScreenPoint(ball->transform().Position());
    // On a screen 960 high at scale 1, a ball at y = 720 sits 240 up; halfway through a rise of
    // 200 the tip is at 340.
    rect->SetAnchoredPosition(glm::vec2(at.x, screen.y - at.y) / scale + glm::vec2(0.0f, rise * t));
}

}  // namespace Gameplay
