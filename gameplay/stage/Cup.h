#pragma once
// One cup on the table: it hears the ball land in its trigger (a light tap,
// a camera shake, a splash) and, when asked, leaves the table with a short
// rise and fade before its body is switched off.
#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "gameplay/IGameActionable.h"
#include "gameplay/stage/HitCupTrigger.h"

namespace Gameplay {

class Cup : public engine::Component, public IGameActionable<Cup&>, public IGameActionable<> {
public:
    engine::Ref<HitCupTrigger> hitCupTrigger;
    engine::Ref<engine::physics::Collider> cupCollider;
    engine::Ref<engine::GameObject> rootObject;
    engine::Ref<engine::render::MeshRenderer> cupRenderer;
    engine::Ref<engine::render::MeshRenderer> beerRenderer;
    engine::Ref<engine::render::ParticleSystem> dropsParticles;
    float animationTime = 0.5f;
    glm::vec3 displacementPosition{0.0f, 1.0f, 0.0f};

    engine::Event<Cup&> onCupTriggerEvent;
    engine::Event<> onCupDisabledEvent;

    static void Fields(engine::FieldSet<Cup>& f) {
        f.Add("hitCupTrigger", &Cup::hitCupTrigger)
            .Add("cupCollider", &Cup::cupCollider)
            .Add("rootObject", &Cup::rootObject)
            .Add("cupRenderer", &Cup::cupRenderer)
            .Add("beerRenderer", &Cup::beerRenderer)
            .Add("dropsParticles", &Cup::dropsParticles)
            .Add("animationTime", &Cup::animationTime, engine::kNonNegative)
            .Add("displacementPosition", &Cup::displacementPosition);
    }

    void Awake() override;
    void OnDestroy() override;

    void OnHitCupTriggerHandler(engine::GameObject& hitObject);
    // Solid colliders off at once; then the rise and fade; then the body is
    // switched off, onCupDisabledEvent raised and the callback called. A cup
    // destroyed before the end finishes at once.
    void RemoveFromBoard(std::function<void()> removedCallback);
    bool IsRemoving() const { return removal_.IsActive(); }

    using IGameActionable<Cup&>::Subscribe;
    using IGameActionable<Cup&>::Unsubscribe;
    using IGameActionable<>::Subscribe;
    using IGameActionable<>::Unsubscribe;

protected:
    engine::Event<Cup&>& ActionEvent(IGameActionable<Cup&>::Tag) override {
        return onCupTriggerEvent;
    }
    engine::Event<>& ActionEvent(IGameActionable<>::Tag) override { return onCupDisabledEvent; }

private:
    void DisablePhysics();
    engine::Sequence removal_;
};

}  // namespace Gameplay
