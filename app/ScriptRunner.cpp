/*
 * Plays the parsed commands from the per-frame Update. Commands run in order within a frame until
 * one reports that it needs more time; it is called again next frame, with started_ and startedAt_
 * carrying its progress. Drag and Hold send pointer events through Send, which keeps the last
 * position in pointer_. Failures, quit and the end of the script meet in Finish, which records the
 * status and asks the engine to quit. Configure must come first, as Update does nothing without an
 * output stream.
 */
#include "app/ScriptRunner.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/BackGesture.h"
#include "app/GameState.h"
#include "engine/core/Engine.h"
#include "engine/platform/PointerEvent.h"
#include "engine/platform/window/DebugConsoleOverlay.h"
#include "engine/platform/window/KeyNames.h"
#include "engine/ui/UiSystem.h"
#include "sdk/debugconsole/DebugConsole.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;
// Frame times fall short of a whole wait by float rounding alone.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The streams and the window are kept as plain pointers, so they must outlive the run.
void ScriptRunner::Configure(std::vector<ScriptCommand> commands, std::string file,
                             std::ostream& out, std::ostream& err,
                             std::function<void(int status)> onFinished, ScriptWindow* window) {
    commands_ = std::move(commands);
    file_ = std::move(file);
    onFinished_ = std::move(onFinished);
    out_ = &out;
    err_ = &err;
    window_ = window;
}

void ScriptRunner::Update() {
    if (finished_ || !out_) return;
    if (!startAfterScene_.empty()) {
        if (!engine().scenes().GetSceneByName(startAfterScene_)) return;
        startAfterScene_.clear();
    }
    while (next_ < commands_.size()) {
        if (!Run(commands_[next_])) return;
        // A command that failed or quit also returns true from Run. Without this check the next
        // one would start, or Finish(0) below would overwrite the error status.
        if (finished_) return;
        ++next_;
        // Cleared between commands, or a second wait would measure from the first one's start.
        started_ = false;
    }
    Finish(0);
}

double ScriptRunner::Now() const {
    // Game time, unless it is frozen: then a wait would never end, so real time counts.
    const engine::Time& time = engine().time();
    return time.timeScale() > 0.0f ? time.time() : time.unscaledTime();
}

bool ScriptRunner::Run(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            return Wait(command);
        case Kind::Drag:
            return Drag(command);
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            Hold(command);
            return true;
        case Kind::Tap:
            if (!engine().Get<engine::ui::UiSystem>().Tap(command.name))
                Fail(command, fmt::format("no active UI object is named '{}'", command.name));
            return true;
        case Kind::Debug:
            if (!engine().Get<sdk::DebugConsole>().HasAction(command.name)) {
                Fail(command, fmt::format("no debug action is named '{}'", command.name));
                return true;
            }
            engine().Get<sdk::DebugConsole>().Run(command.name);
            if (engine().QuitRequested()) Finish(0);  // DeletePrefs quits the game
            return true;
        case Kind::Focus:
            engine().NotifyFocus(command.focused);
            return true;
        case Kind::State:
            *out_ << GameState::Line(engine()) << std::endl;
            return true;
        case Kind::Key:
            Key(command);
            return true;
        case Kind::Screenshot:
            return Screenshot(command);
        case Kind::Back:
            BackGesture::Press(engine());
            return true;
        case Kind::Quit:
            Finish(0);
            return true;
    }
    return true;
}

bool ScriptRunner::Wait(const ScriptCommand& command) {
    if (!started_) {
        started_ = true;
        startedAt_ = Now();
    }
    // Ten frames of 0.1 s add up to 0.9999999999999999 in doubles; with the slack `wait 1` ends
    // there, not a frame later.
    return Now() - startedAt_ + kTimeSlack >= command.seconds;
}

bool ScriptRunner::Drag(const ScriptCommand& command) {
    using Type = engine::PointerEventType;
    // Both kinds of drag share kPointerId and pointer_, so one cannot run inside the other.
    if (held_) {
        Fail(command, "drag while the pointer is pressed; release it first");
        return true;
    }
    if (!started_) {
        started_ = true;
        startedAt_ = Now();
        // Set before the first Send, so the Down event has a zero delta instead of a jump from the
        // last gesture.
        pointer_ = command.from;
        Send(Type::Down, command.from, command.from);
        Send(Type::BeginDrag, command.from, command.from);
    }
    const double elapsed = Now() - startedAt_ + kTimeSlack;
    // The share of the way covered: 0.25 s into a 0.5 s drag from x = 0 to x = 100, t is 0.5 and x
    // is 50. The cap stops a long frame from overshooting, and zero seconds goes straight to the
    // end, giving the whole gesture in one frame.
    const float t = command.seconds > 0.0f
                        ? static_cast<float>(std::min(1.0, elapsed / command.seconds))
                        : 1.0f;
    Send(Type::Drag, command.from + (command.to - command.from) * t, command.from);
    if (t < 1.0f) return false;
    Send(Type::EndDrag, command.to, command.from);
    Send(Type::Up, command.to, command.from);
    return true;
}

// pressedAt_ stays at the press for the whole gesture, while pointer_ follows each move; the
// release therefore ends at the last position and still reports where the press began.
void ScriptRunner::Hold(const ScriptCommand& command) {
    using Type = engine::PointerEventType;
    if (command.kind == Kind::Press) {
        if (held_) return Fail(command, "press while the pointer is pressed; release it first");
        held_ = true;
        pressedAt_ = pointer_ = command.from;
        Send(Type::Down, pressedAt_, pressedAt_);
        Send(Type::BeginDrag, pressedAt_, pressedAt_);
        return;
    }
    if (!held_) return Fail(command, "no pointer is pressed; press it first");
    if (command.kind == Kind::Move) {
        Send(Type::Drag, command.to, pressedAt_);
        return;
    }
    held_ = false;
    Send(Type::EndDrag, pointer_, pressedAt_);
    Send(Type::Up, pointer_, pressedAt_);
}

void ScriptRunner::Key(const ScriptCommand& command) {
    // A windowed key press goes through the event queue; headless, the toggle key acts on the
    // console directly and other keys do nothing.
    if (window_) {
        window_->PressKey(command.key);
        return;
    }
    if (engine::platform::DebugConsoleOverlay::IsToggleKey(
            engine::platform::KeyDownEvent(command.key)))
        engine().Get<sdk::DebugConsole>().Toggle();
}

// Takes several frames: the first call makes the request, later ones wait while it is pending, and
// then the outcome is checked. The request must be made once only, since each one restarts the
// window's frame skip.
bool ScriptRunner::Screenshot(const ScriptCommand& command) {
    if (!window_) {
        Fail(command, "screenshot needs the window; this run is headless");
        return true;
    }
    if (!started_) {
        started_ = true;
        window_->RequestScreenshot(command.name);
        return false;
    }
    if (window_->Pending()) return false;
    if (window_->Failed())
        Fail(command, fmt::format("the screenshot {} could not be written", command.name));
    return true;
}

void ScriptRunner::Send(engine::PointerEventType type, glm::vec2 position, glm::vec2 press) {
    engine::PointerEvent e;
    e.type = type;
    e.pointerId = kPointerId;
    // Worked out before pointer_ is overwritten: from x = 10 to x = 25 the delta is 15.
    e.delta = position - pointer_;
    e.position = position;
    e.pressPosition = press;
    pointer_ = position;
    engine().Get<engine::ui::UiSystem>().Dispatch(e);
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& problem) {
    *err_ << fmt::format("cuptoss: {}:{}: {}\n", file_, command.line, problem);
    Finish(kErrorStatus);
}

// Sets finished_ first, which keeps later Updates idle; the listener hears the status before the
// engine is told to quit.
void ScriptRunner::Finish(int status) {
    finished_ = true;
    exitStatus_ = status;
    if (onFinished_) onFinished_(status);
    engine().Quit();
}

}  // namespace app
