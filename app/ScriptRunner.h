#pragma once
// Runs a scripted run (--script FILE) on the frame loop: commands that take
// time (wait, drag, screenshot) span frames, the rest run at once, in order;
// press, move and release hold a drag across them.
// A command that cannot be carried out (a tap on a name no active object
// has, an unknown debug action, a screenshot that cannot be written) stops
// the run with its line number and status 2; the end of the script or
// `quit` ends the run as closing the program would. Keys and screenshots go
// to the window; headless, there is no keyboard but the debug console's
// (the backquote still opens and closes it), and no screenshots: the
// program refuses those scripts before the run. It lives in the scene that
// survives loads and may wait for a scene before its first command.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptWindow.h"
#include "engine/core/Component.h"
#include "engine/platform/PointerEvent.h"

namespace app {

class ScriptRunner final : public engine::Component {
public:
    static constexpr int kErrorStatus = 2;
    // The pointer of scripted drags.
    static constexpr int kPointerId = -300;

    // Before the first frame. `file` names the script in messages;
    // `onFinished` hears the exit status; `window` is null in a headless run.
    void Configure(std::vector<ScriptCommand> commands, std::string file, std::ostream& out,
                   std::ostream& err, std::function<void(int status)> onFinished = {},
                   ScriptWindow* window = nullptr);

    // Holds the first command back until a scene of this name is loaded (the
    // game's Ui scene comes in a few frames after the start).
    void StartAfterScene(std::string name) { startAfterScene_ = std::move(name); }

    bool Finished() const { return finished_; }
    int ExitStatus() const { return exitStatus_; }

    void Update() override;

private:
    // Whether the command is done; false when it needs more frames.
    bool Run(const ScriptCommand& command);
    bool Wait(const ScriptCommand& command);
    bool Drag(const ScriptCommand& command);
    // press, move and release: a drag held across other commands.
    void Hold(const ScriptCommand& command);
    void Key(const ScriptCommand& command);
    bool Screenshot(const ScriptCommand& command);
    void Send(engine::PointerEventType type, glm::vec2 position, glm::vec2 press);
    void Fail(const ScriptCommand& command, const std::string& problem);
    void Finish(int status);
    double Now() const;

    std::vector<ScriptCommand> commands_;
    std::string file_;
    std::function<void(int)> onFinished_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    ScriptWindow* window_ = nullptr;
    std::string startAfterScene_;
    size_t next_ = 0;
    bool started_ = false;  // the current command has begun
    double startedAt_ = 0.0;
    glm::vec2 pointer_{0.0f};
    bool held_ = false;  // a press is down, waiting for its release
    glm::vec2 pressedAt_{0.0f};
    bool finished_ = false;
    int exitStatus_ = 0;
};

}  // namespace app
