#pragma once
// The text of a scripted run, one command a line ('#' starts a comment):
//
//   wait SECONDS              let SECONDS of game time pass
//   drag X1 Y1 X2 Y2 SECONDS  press at (X1, Y1), move to (X2, Y2) over SECONDS, release
//                             (window pixels, origin top left)
//   press X Y                 put the pointer down at (X, Y) and begin a drag there
//   move X Y                  the pressed pointer moves to (X, Y); it stays down
//   release                   the pressed pointer lifts where it is
//   tap NAME                  tap the first active UI object of that name
//   debug ACTION              run a debug console action by name
//   focus lost | focus gained the application loses or regains focus
//   state                     print one JSON line of the game's state
//   key NAME                  press and release a key (engine::platform::kKeyNames;
//                             backquote opens the debug console)
//   screenshot FILE           write the next drawn frame as a PNG (needs the window)
//   back                      the back gesture: takes away a full-screen ad that is up
//   quit                      end the run as a player closing the program would
//
// Parse checks every line before anything runs; a mistake is reported with
// its line number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Drag,
        Press,
        Move,
        Release,
        Tap,
        Debug,
        Focus,
        State,
        Key,
        Screenshot,
        Back,
        Quit
    };
    Kind kind = Kind::State;
    int line = 0;  // 1-based, in the script file
    float seconds = 0.0f;
    glm::vec2 from{0.0f}, to{0.0f};
    std::string name;  // of the UI object, the debug action, the key or the screenshot's file
    int32_t key = 0;   // an SDL key code
    bool focused = false;
};

class Script {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        int errorLine = 0;  // 0 when the whole text is usable
        std::string error;
        bool ok() const { return errorLine == 0; }
    };

    static Result Parse(std::string_view text);
};

}  // namespace app
