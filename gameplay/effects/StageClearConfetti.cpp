#include "gameplay/effects/StageClearConfetti.h"

#include <algorithm>

#include "gameplay/stage/Stage.h"

namespace Gameplay {

void StageClearConfetti::OnEnable() {
    Stage::OnStageCompletedEvent.Subscribe(this, &StageClearConfetti::OnStageCompletedHandler);
}

void StageClearConfetti::OnDisable() {
    Stage::OnStageCompletedEvent.Unsubscribe(this, &StageClearConfetti::OnStageCompletedHandler);
}

void StageClearConfetti::OnStageCompletedHandler(Stage& /*stage*/) {
    Play();
}

void StageClearConfetti::Play() {
    engine::render::ParticleSystem* particles = particleSystem.Get();
    if (!particles) return;
    if (colors.empty()) {
        particles->Emit(pieces);
        return;
    }
    // One system emits in one colour at a time: a share of the pieces per colour.
    const int count = static_cast<int>(colors.size());
    for (int i = 0; i < count; ++i) {
        particles->startColor = colors[static_cast<size_t>(i)];
        particles->Emit(pieces / count + (i < pieces % count ? 1 : 0));
    }
}

}  // namespace Gameplay
