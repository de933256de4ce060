/*
 * Recolours the system before playing it; with no colours it keeps its own, and with no system
 * nothing happens.
 */
#include "gameplay/effects/PotDestroyEffect.h"

#include "engine/core/Random.h"

namespace Gameplay {

void PotDestroyEffect::Play() {
    engine::render::ParticleSystem* particles = particleSystem.Get();
    if (!particles) return;
    if (!colors.empty())
        particles->startColor =
            colors[engine::Random::Shared().Range(0, static_cast<int>(colors.size()))];
    particles->Play();
}

}  // namespace Gameplay
