#pragma once
// The splash overlay: a bar that fills while the scenes load, kept across the
// scene switches until the Ui scene is in, then filled to the end and
// removed. On its first frame it sets the frame rate, starts a quick fill to
// kFakeFill (a first sign of life) and switches the engine's log off for the
// rest of the run unless the run asked to keep it. Its tweens carry the
// overlay as their identity, so the final fill can stop the first one where
// it is.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class FieldSet;
}

class SplashScreen final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kFakeFill = 0.8f;
    static constexpr float kFakeFillSeconds = 0.1f;
    static constexpr float kFinalFillSeconds = 0.5f;
    static constexpr bool kNeedsRootObject = true;  // kept across the scene switches

    engine::Ref<engine::ui::Image> _slider;
    // How long the full bar stays before the overlay goes.
    float onLoadDelayInterval = 0.5f;
    // Set by the program (--log); not authored.
    bool keepEngineLog = false;

    static void Fields(engine::FieldSet<SplashScreen>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FakeLoading();
    void OnUISceneLoadedHandler();
    engine::Tween Fill(float amount, float seconds);
};
