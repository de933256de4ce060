/*
 * Both Explode overloads hide the intact ball and start the flashes through Burst, then push each
 * piece that still exists, with or without a starting velocity.
 */
#include "gameplay/throwing/BallExplosion.h"

#include "engine/core/GameObject.h"

namespace Gameplay {

void BallExplosion::Awake() {
    // A list filled in beforehand is kept as it is; the search through the children, inactive ones
    // included, runs only for an empty one.
    if (!parts.empty()) return;
    for (ExplodePart* part : gameObject().GetComponentsInChildren<ExplodePart>(true))
        parts.emplace_back(part);
}

ExplosionSettings BallExplosion::Settings() const {
    return {force, transform().Position(), radius, upwardsModifier};
}

void BallExplosion::Burst() {
    if (auto* r = fullBall.Get()) r->SetEnabled(false);
    for (const auto& flash : flashes)
        if (engine::render::ParticleSystem* f = flash.Get()) f->Play();
}

void BallExplosion::Explode() {
    Burst();
    for (const auto& part : parts)
        if (ExplodePart* p = part.Get()) p->AddForce(Settings());
}

void BallExplosion::Explode(const glm::vec3& velocity) {
    Burst();
    for (const auto& part : parts)
        if (ExplodePart* p = part.Get()) p->AddForce(velocity, Settings());
}

}  // namespace Gameplay
