/*
 * Looks up the current skin id on every call, so a ball gets the skin worn at the moment it is
 * dressed.
 */
#include "gameplay/throwing/BallWardrobe.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/throwing/Ball.h"

namespace Gameplay {

void BallWardrobe::Dress(engine::GameObject& ball) {
    auto* renderer = ball.GetComponent<engine::render::MeshRenderer>();
    if (!renderer) return;
    const std::string id = current_.CurrentSkinId();
    if (auto material = skins_.Find(id)) {
        renderer->SetSharedMaterial(std::move(material));
        return;
    }
    // Only the latest missing id is remembered: A, A, B, A logs A, B and A again.
    if (missing_ == id) return;
    missing_ = id;
    engine::Log::Error("No ball skin '{}' in {}; the ball keeps its own look", id,
                       BallSkins::kResourcePath);
}

void BallWardrobe::DressAll(engine::SceneManager& scenes) {
    // Inactive balls are included because pooled ones wait inactive.
    for (Ball* ball : scenes.FindObjectsOfType<Ball>(true)) Dress(ball->gameObject());
}

}  // namespace Gameplay
