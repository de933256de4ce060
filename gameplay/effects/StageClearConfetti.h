#pragma once
// A burst of confetti in several colours each time a stage is cleared, from
// one emitter over the table that all stages share. A failed stage gets none.
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Gameplay {

class Stage;

class StageClearConfetti : public engine::Component {
public:
    engine::Ref<engine::render::ParticleSystem> particleSystem;
    std::vector<glm::vec4> colors;
    int pieces = 120;  // in all, shared evenly between the colours

    static void Fields(engine::FieldSet<StageClearConfetti>& f) {
        f.Add("particleSystem", &StageClearConfetti::particleSystem)
            .Add("colors", &StageClearConfetti::colors)
            .Add("pieces", &StageClearConfetti::pieces, engine::kNonNegative);
    }

    void OnEnable() override;
    void OnDisable() override;

    void Play();

private:
    void OnStageCompletedHandler(Stage& stage);
};

}  // namespace Gameplay
