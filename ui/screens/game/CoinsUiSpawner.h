#pragma once
// The coin flight: coin images appear one after the other at random points
// of a spawn zone and fly to a target (the coin counter), each crediting its
// share of a reward through the callback as it arrives. The shares always add
// up to the whole reward: every coin but the last credits the reward divided
// by the number of coins shown (rounded half to even, never more than is
// left), and the last coin carries what is left, so no coin of the reward is
// lost to rounding.
//
//   spawner.SpawnCoins(25, [&](int share) { progress.AddCoins(share); });
//
// Deactivating or destroying the spawner ends the flights in progress
// without their callbacks.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/throwing/CurveField.h"

namespace UI {

class CoinsUiSpawner : public engine::Component {
public:
    using Callback = std::function<void(int)>;

    engine::Ref<engine::ui::Label> coinsText;
    float displayedCoins = 10.0f;
    engine::Ref<engine::ui::RectTransform> _coinsSpawnZone;
    engine::Ref<engine::ui::RectTransform> _toInstantiate;
    engine::Ref<engine::ui::RectTransform> _targetRect;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float _timeToSlide = 0.93f;
    glm::vec2 _startSize{96.0f, 96.0f};
    glm::vec2 _endSize{48.0f, 48.0f};
    int startCoins = 0;
    int startCount = 0;

    void SpawnCoins(int count, Callback callback);

    // How many coins a flight shows: displayedCoins rounded up, none when it is not positive.
    int CoinCount() const;
    // Coins still flying or waiting to start.
    bool IsFlying() const { return !runs_.empty(); }

    void Update() override;
    void OnDisable() override;

    static void Fields(engine::FieldSet<CoinsUiSpawner>& f) {
        f.Add("coinsText", &CoinsUiSpawner::coinsText)
            .Add("displayedCoins", &CoinsUiSpawner::displayedCoins)
            .Add("coinsSpawnZone", &CoinsUiSpawner::_coinsSpawnZone)
            .Add("toInstantiate", &CoinsUiSpawner::_toInstantiate)
            .Add("targetRect", &CoinsUiSpawner::_targetRect)
            .Add("animationCurve", &CoinsUiSpawner::_animationCurve)
            .Add("timeToSlide", &CoinsUiSpawner::_timeToSlide)
            .Add("startSize", &CoinsUiSpawner::_startSize)
            .Add("endSize", &CoinsUiSpawner::_endSize);
    }

private:
    // One reward being paid out; its runs share it so the shares add up to it.
    struct Flight {
        Callback callback;
        int left = 0;   // not yet handed to a coin
        int coins = 0;  // coins not yet started
        int step = 0;   // the share of every coin but the last
    };
    struct Run {
        std::shared_ptr<Flight> flight;
        double startAt = 0.0;
        double finishAt = 0.0;
        bool started = false;
        int share = 0;
        engine::Ref<engine::ui::RectTransform> coin;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };

    void StartRun(Run& run, double now);
    // Moves the run's coin; true once it has arrived.
    bool Advance(Run& run, double now);
    engine::ui::RectTransform& NewCoin();
    void ShowCoins();

    std::vector<Run> runs_;
};

}  // namespace UI
