#pragma once
// A coloured particle burst for destroyed pots: each play picks one of the
// authored colours at random.
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Gameplay {

class PotDestroyEffect : public engine::Component {
public:
    engine::Ref<engine::render::ParticleSystem> particleSystem;
    std::vector<glm::vec4> colors;

    static void Fields(engine::FieldSet<PotDestroyEffect>& f) {
        f.Add("particleSystem", &PotDestroyEffect::particleSystem)
            .Add("colors", &PotDestroyEffect::colors);
    }

    void Play();
};

}  // namespace Gameplay
