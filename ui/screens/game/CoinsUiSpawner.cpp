/*
 * Turns one reward into a row of timed runs and plays them out. SpawnCoins queues the runs in
 * runs_ and steps them straight away; from then on Update starts a run when its time comes, moves
 * its coin through Advance and, on arrival, removes the run and passes its share to the callback.
 * The runs of one reward point to the same Flight, from which StartRun draws their shares in the
 * order they start.
 */
#include "ui/screens/game/CoinsUiSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace UI {

int CoinsUiSpawner::CoinCount() const {
    return displayedCoins > 0.0f ? static_cast<int>(std::ceil(displayedCoins)) : 0;
}

void CoinsUiSpawner::SpawnCoins(int count, Callback callback) {
    startCoins = count;
    startCount = count;
    const int coins = CoinCount();
    if (coins == 0) return;
    auto flight = std::make_shared<Flight>();
    flight->callback = std::move(callback);
    flight->left = count;
    flight->coins = coins;
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    flight->step = static_cast<int>(std::nearbyint(static_cast<double>(count) / displayedCoins));
    const double now = engine().time().time();
    // With the defaults, 0.93 s over 10 coins starts one every 0.093 s, so the last leaves at
    // 0.837 s, just before the first lands.
    const double spacing = _timeToSlide / displayedCoins;
    for (int i = 0; i < coins; ++i) {
        Run run;
        run.flight = flight;
        run.startAt = now + i * spacing;
        runs_.push_back(std::move(run));
    }
    // The first run starts at now, so this call puts its coin on screen without waiting for the
    // next frame.
    Update();
}

void CoinsUiSpawner::Update() {
    const double now = engine().time().time();
    // Callbacks may start another flight, which appends to runs_; walk by index.
    for (size_t i = 0; i < runs_.size();) {
        Run& run = runs_[i];
        if (!run.started) {
            if (now < run.startAt) {
                ++i;
                continue;
            }
            StartRun(run, now);
        }
        if (!Advance(runs_[i], now)) {
            ++i;
            continue;
        }
        // The run leaves the vector before its callback is called, because the callback may grow
        // or clear runs_ and a reference into it would dangle. The index stays put, as the next
        // run has moved into this place.
        Run done = std::move(runs_[i]);
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.flight->callback) done.flight->callback(done.share);
        if (engine::ui::RectTransform* coin = done.coin.Get())
            engine().scenes().Destroy(coin->gameObject());
    }
}

void CoinsUiSpawner::StartRun(Run& run, double now) {
    Flight& flight = *run.flight;
    --flight.coins;
    // For 25 over 10 coins the step is 2 (2.5 rounds to even): nine coins take 18 and the tenth
    // takes the other 7. For 3 the step is 0 and the last coin takes all 3.
    run.share = flight.coins == 0 ? flight.left : std::min(flight.step, flight.left);
    flight.left -= run.share;
    startCoins -= run.share;
    ShowCoins();

    run.started = true;
    // Counted from the actual start, so a coin started late by a slow frame still gets its full
    // flight time.
    run.finishAt = now + _timeToSlide;
    engine::ui::RectTransform& coin = NewCoin();
    run.coin = coin;
    if (engine::ui::RectTransform* zone = _coinsSpawnZone.Get()) {
        const engine::ui::Rect r = zone->GetRect();
        engine::Random& random = engine::Random::Shared();
        const glm::vec2 p{random.Range(r.min.x, r.Max().x), random.Range(r.min.y, r.Max().y)};
        run.from = zone->transform().Position() + glm::vec3(p, 0.0f);
    } else {
        run.from = transform().Position();
    }
    // The end point is read once, here, so a target that moves later is not followed. With no
    // target the coin stays where it appeared until its time is up.
    if (engine::ui::RectTransform* target = _targetRect.Get())
        run.to = target->transform().Position() + glm::vec3(target->GetRect().Center(), 0.0f);
    else
        run.to = run.from;
}

bool CoinsUiSpawner::Advance(Run& run, double now) {
    if (now >= run.finishAt) return true;
    engine::ui::RectTransform* coin = run.coin.Get();
    // A coin object that is gone does not end the run: it waits for finishAt and its share is
    // still credited.
    if (!coin) return false;
    const float t = 1.0f - static_cast<float>((run.finishAt - now) / _timeToSlide);
    // Only x follows the curve while y moves evenly, which bends the path whenever the curve is
    // not a straight line.
    const float x = run.from.x + (run.to.x - run.from.x) * _animationCurve.Evaluate(t);
    const float y = run.from.y + (run.to.y - run.from.y) * t;
    coin->transform().SetPosition({x, y, transform().Position().z});
    coin->SetSizeDelta(glm::mix(_startSize, _endSize, std::clamp(t, 0.0f, 1.0f)));
    return false;
}

engine::ui::RectTransform& CoinsUiSpawner::NewCoin() {
    auto* self = transform().gameObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform& coin = self ? engine::ui::CreateUiObject(*self, "Coin")
                                           : engine::ui::CreateUiObject(scene(), "Coin");
    coin.SetSizeDelta(_startSize);
    auto& image = coin.gameObject().AddComponent<engine::ui::Image>();
    // Only the look is copied from the model's image; the size comes from _startSize.
    if (engine::ui::RectTransform* model = _toInstantiate.Get()) {
        if (auto* source = model->gameObject().GetComponent<engine::ui::Image>()) {
            image.sprite = source->sprite;
            image.color = source->color;
            image.type = source->type;
            image.preserveAspect = source->preserveAspect;
        }
    }
    // Keeps a flying coin from catching clicks meant for what lies under it.
    image.raycastTarget = false;
    return coin;
}

void CoinsUiSpawner::ShowCoins() {
    if (engine::ui::Label* label = coinsText.Get()) label->text = std::to_string(startCoins);
}

void CoinsUiSpawner::OnDisable() {
    for (Run& run : runs_)
        if (engine::ui::RectTransform* coin = run.coin.Get())
            engine().scenes().Destroy(coin->gameObject());
    runs_.clear();
}

}  // namespace UI
