/*
 * Animates the loading bar in two stages. Awake empties it and subscribes to the Ui-loaded event,
 * Start runs the quick partial fill, and the event handler replaces that with a sequence that
 * completes the bar, waits and destroys the overlay.
 */
#include "app/SplashScreen.h"

#include "app/LoadingSceneIniter.h"
#include "engine/assets/FieldSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using Core::Scenes::LoadingSceneIniter;

void SplashScreen::Fields(engine::FieldSet<SplashScreen>& f) {
    f.Add("_slider", &SplashScreen::_slider)
        .Add("onLoadDelayInterval", &SplashScreen::onLoadDelayInterval, engine::kNonNegative);
}

void SplashScreen::Awake() {
    // The bar starts empty; the fills run from where it is.
    if (auto* slider = _slider.Get()) slider->SetFillAmount(0.0f);
    LoadingSceneIniter::OnUISceneLoadedEvent.Subscribe(this, &SplashScreen::OnUISceneLoadedHandler);
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void SplashScreen::Start() {
    engine().time().SetTargetFrameRate(kTargetFrameRate);
    FakeLoading();
    if (!keepEngineLog) engine::Log::SetEnabled(false);
}

void SplashScreen::OnDestroy() {
    LoadingSceneIniter::OnUISceneLoadedEvent.Unsubscribe(this,
                                                         &SplashScreen::OnUISceneLoadedHandler);
    // The sequence's last callback captures this, so the tweens under this id must end with the
    // component.
    engine().Get<engine::TweenManager>().Kill(this);
}

void SplashScreen::FakeLoading() {
    Fill(kFakeFill, kFakeFillSeconds).SetId(this);
}

void SplashScreen::OnUISceneLoadedHandler() {
    auto& tweens = engine().Get<engine::TweenManager>();
    // Two live fills would both write the bar, so the first is killed before the second is made.
    tweens.Kill(this);
    tweens.Sequence()
        .SetId(this)
        .Append(Fill(1.0f, kFinalFillSeconds))
        .AppendInterval(onLoadDelayInterval)
        .AppendCallback([this] { engine().scenes().Destroy(gameObject()); });
}

engine::Tween SplashScreen::Fill(float amount, float seconds) {
    // The lambdas hold a copy of the Ref, not this; once the image is gone they read 0 and write
    // nothing.
    engine::Ref<engine::ui::Image> slider = _slider;
    return engine().Get<engine::TweenManager>().To(
        [slider] { return slider ? slider->FillAmount() : 0.0f; },
        [slider](float f) {
            if (auto* image = slider.Get()) image->SetFillAmount(f);
        },
        amount, seconds);
}
