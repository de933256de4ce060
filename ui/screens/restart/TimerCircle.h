#pragma once
// A countdown ring: its fill empties from full and its label shows the whole
// seconds left, on game time (a time scale of 0 holds it). Tapping it raises
// OnTimerButtonClickedEvent when its object carries a button.
//
//   timer.StartTimer(5, [this] { OnTimerEndHandler(); });
#include <functional>

#include "engine/async/AsyncSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
template <class T>
class Task;
}

namespace Windows::RestartWindow {

class TimerCircle final : public engine::Component {
public:
    engine::Event<> OnTimerButtonClickedEvent;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Label> _text;

    void Awake() override;
    void OnDestroy() override;

    // Counts `timer` seconds down from now, then calls `callback`.
    void StartTimer(float timer, std::function<void()> callback);
    void Pause();
    void Stop();
    // Goes on toward the end time set by StartTimer.
    void UnPause(std::function<void()> callback);

private:
    void OnTimerButtonClicked() { OnTimerButtonClickedEvent(); }
    // `timer` divides the time left for the ring's fill.
    engine::Task<void> Countdown(double timer, std::function<void()> callback);
    double Now() const;

    double timeToEnd = 0.0;
    // The duration the running countdown was started with, for the fill after an un-pause.
    double duration_ = 0.0;
    engine::Ref<engine::ui::Button> timerButton;
    engine::RoutineHandle routine_;
};

}  // namespace Windows::RestartWindow
