// Scripted-run files: a refused file names a line it has and why, and keeps
// no commands; an accepted one gives its commands in the order of their lines.
#include <algorithm>

#include <fmt/format.h>

#include "app/Script.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

std::optional<std::string> ScriptFile(std::string_view input) {
    const app::Script::Result script = app::Script::Parse(input);
    const int lines = int(std::count(input.begin(), input.end(), '\n')) + 1;
    if (!script.ok()) {
        if (script.errorLine < 1 || script.errorLine > lines)
            return fmt::format("the refusal names line {} of {}", script.errorLine, lines);
        if (script.error.empty()) return "a refused script gave no reason";
        if (!script.commands.empty()) return "a refused script kept commands";
        return std::nullopt;
    }
    if (!script.error.empty()) return fmt::format("an accepted script reported '{}'", script.error);
    int previous = 0;
    for (const app::ScriptCommand& command : script.commands) {
        if (command.line <= previous || command.line > lines)
            return fmt::format("a command on line {} after line {} of {}", command.line, previous,
                               lines);
        previous = command.line;
    }
    return std::nullopt;
}

}  // namespace fuzz
