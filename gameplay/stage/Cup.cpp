#include "gameplay/stage/Cup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/effects/CameraShakeWrapper.h"
#include "gameplay/haptics/TapticBroker.h"

namespace Gameplay {
namespace {

// Fades the renderer's own material, so other cups sharing it stay as they are.
engine::Tween FadeOut(engine::TweenManager& tweens, engine::render::MeshRenderer& renderer,
                      float duration) {
    engine::Ref<engine::render::MeshRenderer> target = &renderer;
    return tweens
        .To([target] { return target ? target->material().color().a : 0.0f; },
            [target](float a) {
                if (target) target->material().SetAlpha(a);
            },
            0.0f, duration)
        .SetLink(renderer);
}

}  // namespace

void Cup::Awake() {
    if (HitCupTrigger* trigger = hitCupTrigger.Get())
        trigger->Subscribe(this, &Cup::OnHitCupTriggerHandler);
}

void Cup::OnDestroy() {
    // A cup destroyed mid-removal still reports that it left the table, or
    // its stage would wait for it forever.
    removal_.Kill(true);
    onCupTriggerEvent.Clear();
    onCupDisabledEvent.Clear();
}

void Cup::OnHitCupTriggerHandler(engine::GameObject&) {
    TapticBroker::Vibrate(TaptickValue::ImpactLight);
    CameraShakeWrapper::Shake();
    if (engine::render::ParticleSystem* drops = dropsParticles.Get()) drops->Play();
    onCupTriggerEvent(*this);
}

void Cup::DisablePhysics() {
    if (engine::physics::Collider* collider = cupCollider.Get()) collider->SetEnabled(false);
    // Every solid part (the drink surface too) would still stop balls and
    // draw the aim onto a cup that is going away; the trigger stays on.
    auto disableSolids = [](const engine::GameObject& body) {
        for (engine::physics::Collider* collider :
             body.GetComponentsInChildren<engine::physics::Collider>(true))
            if (!collider->isTrigger) collider->SetEnabled(false);
    };
    disableSolids(gameObject());
    if (engine::GameObject* root = rootObject.Get(); root && root != &gameObject())
        disableSolids(*root);
}

void Cup::RemoveFromBoard(std::function<void()> removedCallback) {
    DisablePhysics();
    auto& tweens = engine().Get<engine::TweenManager>();
    engine::Sequence sequence =
        tweens.Sequence()
            .Append(engine::TweenPosition(
                transform(), transform().Position() + displacementPosition, animationTime))
            .SetLink(*this);
    if (engine::render::MeshRenderer* cup = cupRenderer.Get())
        sequence.Join(FadeOut(tweens, *cup, animationTime));
    if (engine::render::MeshRenderer* beer = beerRenderer.Get())
        sequence.Join(FadeOut(tweens, *beer, animationTime));
    auto finished = [this, callback = std::move(removedCallback)] {
        if (engine::GameObject* root = rootObject.Get()) root->SetActive(false);
        onCupDisabledEvent();
        if (callback) callback();
    };
    sequence.AppendCallback(std::move(finished));
    removal_ = sequence;
}

}  // namespace Gameplay
