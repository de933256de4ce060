#pragma once
// Runs a scripted run (--script FILE) on the frame loop: commands that take
// time (wait, drag) span frames, the rest run at once, in order. A command
// that cannot be carried out (a tap on a name no active object has, an
// unknown debug action) stops the run with its line number and status 2;
// the end of the script or `quit` ends the run as closing the program would.
// It lives in the scene that survives loads.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Component.h"
#include "engine/platform/PointerEvent.h"

namespace app {

class ScriptRunner final : public engine::Component {
public:
    static constexpr int kErrorStatus = 2;
    // The pointer of scripted drags.
    static constexpr int kPointerId = -300;

    // Before the first frame. `file` names the script in messages;
    // `onFinished` hears the exit status.
    void Configure(std::vector<ScriptCommand> commands, std::string file, std::ostream& out,
                   std::ostream& err, std::function<void(int status)> onFinished = {});

    bool Finished() const { return finished_; }
    int ExitStatus() const { return exitStatus_; }

    void Update() override;

private:
    // Whether the command is done; false when it needs more frames.
    bool Run(const ScriptCommand& command);
    bool Wait(const ScriptCommand& command);
    bool Drag(const ScriptCommand& command);
    void Send(engine::PointerEventType type, glm::vec2 position, glm::vec2 press);
    void Fail(const ScriptCommand& command, const std::string& problem);
    void Finish(int status);
    double Now() const;

    std::vector<ScriptCommand> commands_;
    std::string file_;
    std::function<void(int)> onFinished_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    size_t next_ = 0;
    bool started_ = false;  // the current command has begun
    double startedAt_ = 0.0;
    glm::vec2 pointer_{0.0f};
    bool finished_ = false;
    int exitStatus_ = 0;
};

}  // namespace app
