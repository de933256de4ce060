/*
 * Turns game events into sound clips. Initialize subscribes one handler per event and Dispose
 * takes each away again; in between, the handlers only pick a clip and a gain and pass them to
 * Play. The coin handler alone keeps state, the last count it saw, to tell earning from spending.
 */
#include "app/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/stage/HitCupTrigger.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/Ball.h"

namespace app {

// The count starts at the coins already owned, so the first change is compared with a real
// balance. coins_ reads progress_, so it must stay declared after it.
GameSounds::GameSounds(Gameplay::PlayerProgressContainer& progressContainer)
    : audio_(engine::Engine::Current().Get<engine::audio::AudioSystem>()),
      progress_(progressContainer.Progress()),
      coins_(progress_.Coins()) {}

// The ball, cup, stage and button events are static: one subscription covers objects created later
// too.
void GameSounds::Initialize() {
    Gameplay::Ball::OnBallThrownEvent.Subscribe(this, &GameSounds::OnThrown);
    Gameplay::Ball::OnBallBouncedEvent.Subscribe(this, &GameSounds::OnBounced);
    Gameplay::HitCupTrigger::OnAnyCupHitEvent.Subscribe(this, &GameSounds::OnCupHit);
    Gameplay::Stage::OnStageCompletedEvent.Subscribe(this, &GameSounds::OnStageCompleted);
    Gameplay::Stage::OnStageFailedEvent.Subscribe(this, &GameSounds::OnStageFailed);
    engine::ui::Button::OnAnyClickEvent.Subscribe(this, &GameSounds::OnButtonClicked);
    progress_.OnCoinsCountChangedEvent.Subscribe(this, &GameSounds::OnCoinsChanged);
}

// Must mirror Initialize line for line. The static events outlive this object, and a handler left
// behind would be called on freed memory.
void GameSounds::Dispose() {
    Gameplay::Ball::OnBallThrownEvent.Unsubscribe(this, &GameSounds::OnThrown);
    Gameplay::Ball::OnBallBouncedEvent.Unsubscribe(this, &GameSounds::OnBounced);
    Gameplay::HitCupTrigger::OnAnyCupHitEvent.Unsubscribe(this, &GameSounds::OnCupHit);
    Gameplay::Stage::OnStageCompletedEvent.Unsubscribe(this, &GameSounds::OnStageCompleted);
    Gameplay::Stage::OnStageFailedEvent.Unsubscribe(this, &GameSounds::OnStageFailed);
    engine::ui::Button::OnAnyClickEvent.Unsubscribe(this, &GameSounds::OnButtonClicked);
    progress_.OnCoinsCountChangedEvent.Unsubscribe(this, &GameSounds::OnCoinsChanged);
}

// Softer for the sounds that come often, so the rare ones stand out.
void GameSounds::OnThrown(Gameplay::Ball&) {
    Play(kThrow, 0.5f);
}
void GameSounds::OnBounced(Gameplay::Ball&) {
    Play(kBounce, 0.6f);
}
void GameSounds::OnCupHit(Gameplay::HitCupTrigger&) {
    Play(kCupHit);
}
void GameSounds::OnStageCompleted(Gameplay::Stage&) {
    Play(kLastCup, 0.9f);
}
void GameSounds::OnStageFailed(Gameplay::Stage&) {
    Play(kBurst);
}
void GameSounds::OnButtonClicked(engine::ui::Button&) {
    Play(kButtonTap, 0.5f);
}

void GameSounds::OnCoinsChanged() {
    // Only earning rings; spending is answered by its button's tap.
    const int coins = progress_.Coins();
    if (coins > coins_) Play(kCoin, 0.8f);
    // Stored after a drop as well: going 10, 4, 6 is silent at 4 and rings at 6, though 6 is below
    // the first count.
    coins_ = coins;
}

void GameSounds::Play(const char* clip, float gain) {
    audio_.Play(clip, gain);
}

}  // namespace app
