/*
 * Counts game time down to an absolute end time and redraws the ring and label once per frame.
 * StartTimer fixes that end, and Countdown compares it with the clock instead of summing frame
 * times. Pause ends the coroutine but leaves the end in place, so UnPause needs only a new
 * coroutine and callback.
 */
#include "ui/screens/restart/TimerCircle.h"

#include <string>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"

namespace Windows::RestartWindow {

void TimerCircle::Awake() {
    timerButton = gameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = timerButton.Get())
        button->onClick.Subscribe(this, &TimerCircle::OnTimerButtonClicked);
}

void TimerCircle::OnDestroy() {
    if (engine::ui::Button* button = timerButton.Get()) button->onClick.Clear();
}

// Stopping first keeps two countdowns from drawing the same ring. Started with 5 at time 12, the
// end is 17; at 14.5 the fill is 0.5 and the label reads 2.
void TimerCircle::StartTimer(float timer, std::function<void()> callback) {
    Stop();
    timeToEnd = Now() + timer;
    duration_ = timer;
    routine_ = engine::StartRoutine(*this, Countdown(timer, std::move(callback)));
}

void TimerCircle::Pause() {
    Stop();
}

void TimerCircle::Stop() {
    if (routine_) engine::StopRoutine(routine_);
    routine_ = {};
}

void TimerCircle::UnPause(std::function<void()> callback) {
    Stop();
    // The ring keeps its scale: the fill divides by the duration first given.
    routine_ = engine::StartRoutine(*this, Countdown(duration_, std::move(callback)));
}

double TimerCircle::Now() const {
    return engine().time().time();
}

engine::Task<void> TimerCircle::Countdown(double timer, std::function<void()> callback) {
    while (timeToEnd > Now()) {
        const double left = timeToEnd - Now();
        if (engine::ui::Image* image = _image.Get())
            image->SetFillAmount(timer > 0.0 ? static_cast<float>(left / timer) : 0.0f);
        if (engine::ui::Label* text = _text.Get())
            text->text = std::to_string(static_cast<int>(left));
        co_await engine::NextFrame();
    }
    // Cleared before the callback, so a callback that calls StartTimer neither stops this
    // finishing coroutine nor loses its new handle.
    routine_ = {};
    if (callback) callback();
}

}  // namespace Windows::RestartWindow
