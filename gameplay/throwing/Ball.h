#pragma once
// The physical ball: thrown along a chain of launch velocities, relaunched
// with the next one when it touches the table, pulled into a cup it lands
// on from above, and burst by an obstacle.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/di/Factory.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/IGameActionable.h"
#include "gameplay/throwing/BallExplosion.h"

namespace Gameplay {

class Ball : public engine::Component,
             public engine::physics::ICollisionHandler,
             public IGameActionable<> {
public:
    // Makes a ball from a template with its dependencies injected.
    class Factory : public engine::di::Factory<Ball, engine::AssetPtr<engine::Template>> {};

    // Above a cup within about 25.8 degrees of straight up.
    static constexpr float CUP_PULL_DOT = 0.9f;

    engine::Ref<engine::physics::RigidBody> ballRigidbody;
    engine::Ref<engine::physics::SphereCollider> sphereCollider;
    engine::Ref<BallExplosion> ballExplosion;
    std::vector<glm::vec3> chainVelocities;
    engine::Event<> onBallDestroyedEvent;
    // Raised by every ball: thrown from the launcher, and each touch of the
    // table (whether or not a planned bounce follows), for the sounds.
    static inline engine::Event<Ball&> OnBallThrownEvent;
    static inline engine::Event<Ball&> OnBallBouncedEvent;

    static void Fields(engine::FieldSet<Ball>& f) {
        f.Add("ballRigidbody", &Ball::ballRigidbody)
            .Add("sphereCollider", &Ball::sphereCollider)
            .Add("ballExplosion", &Ball::ballExplosion);
    }

    float Radius() const;

    void ThrowBall(const glm::vec3& velocity);
    // The first velocity now, the rest one per table contact.
    void ChainThrowBall(std::vector<glm::vec3> velocities);
    void DestroyBall();
    void SetStartPosition(const glm::vec3& position);

    using IGameActionable<>::Subscribe;
    using IGameActionable<>::Unsubscribe;

    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnDestroy() override;

private:
    void ThrowNextInChain();

protected:
    engine::Event<>& ActionEvent(IGameActionable<>::Tag) override { return onBallDestroyedEvent; }
};

}  // namespace Gameplay
