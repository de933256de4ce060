#pragma once
// The play scene's sound effects: it listens to the game's events (a throw,
// a touch of the table, a cup hit, the last cup, a burst, a button tap, coins
// earned) and plays the matching clip. It changes nothing in the game.
//
// A single of the scene's container, so it stops listening (Dispose) before
// the container frees the progress record it listens to.
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"

namespace engine::audio {
class AudioSystem;
}
namespace engine::ui {
class Button;
}
namespace Gameplay {
class Ball;
class HitCupTrigger;
class PlayerProgress;
class PlayerProgressContainer;
class Stage;
}  // namespace Gameplay

namespace app {

class GameSounds final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    // The clip names, as in assets/Sounds (written by tools/make_sounds).
    static constexpr const char* kThrow = "throw";
    static constexpr const char* kBounce = "bounce";
    static constexpr const char* kCupHit = "cup_hit";
    static constexpr const char* kLastCup = "last_cup";
    static constexpr const char* kBurst = "burst";
    static constexpr const char* kButtonTap = "button_tap";
    static constexpr const char* kCoin = "coin";

    using Inject = engine::di::Inject<Gameplay::PlayerProgressContainer&>;
    explicit GameSounds(Gameplay::PlayerProgressContainer& progressContainer);

    void Initialize() override;
    void Dispose() override;

private:
    void OnThrown(Gameplay::Ball&);
    void OnBounced(Gameplay::Ball&);
    void OnCupHit(Gameplay::HitCupTrigger&);
    void OnStageCompleted(Gameplay::Stage&);
    void OnStageFailed(Gameplay::Stage&);
    void OnButtonClicked(engine::ui::Button&);
    void OnCoinsChanged();
    void Play(const char* clip, float gain = 1.0f);

    engine::audio::AudioSystem& audio_;
    Gameplay::PlayerProgress& progress_;
    int coins_;
};

}  // namespace app
