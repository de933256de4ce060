#pragma once
// The ball's burst into pieces when it hits an obstacle: the intact ball is
// hidden and every piece is thrown by one explosion at the ball's centre.
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/throwing/ExplodePart.h"

namespace Gameplay {

class BallExplosion : public engine::Component {
public:
    engine::Ref<engine::render::MeshRenderer> fullBall;
    std::vector<engine::Ref<ExplodePart>> parts;
    // Played as the pieces fly (a flash, sparks), so the burst reads at a glance.
    std::vector<engine::Ref<engine::render::ParticleSystem>> flashes;
    float force = 400.0f;
    float radius = 10.0f;
    float upwardsModifier = 10.0f;

    static void Fields(engine::FieldSet<BallExplosion>& f) {
        f.Add("fullBall", &BallExplosion::fullBall)
            .Add("parts", &BallExplosion::parts)
            .Add("flashes", &BallExplosion::flashes)
            .Add("force", &BallExplosion::force)
            .Add("radius", &BallExplosion::radius, engine::kNonNegative)
            .Add("upwardsModifier", &BallExplosion::upwardsModifier);
    }

    // An empty list takes every piece below the ball, as the authoring tools would.
    void Awake() override;

    void Explode();
    // The pieces start with the ball's velocity at the moment it burst.
    void Explode(const glm::vec3& velocity);

private:
    ExplosionSettings Settings() const;
    void Burst();
};

}  // namespace Gameplay
