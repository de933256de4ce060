// The game's command line: the input's NUL- or newline-separated words are
// the arguments. A line is either accepted, and then so is the same line given
// twice (the last of a repeated flag wins), or refused with a message naming
// an argument it was given.
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {

std::optional<std::string> CommandLineArgs(std::string_view input) {
    std::vector<std::string_view> args;
    for (size_t start = 0; start < input.size();) {
        size_t end = input.find_first_of(std::string_view("\0\n", 2), start);
        if (end == input.npos) end = input.size();
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const app::CommandLine::Result result = app::CommandLine::Parse(args);
    if (!result.ok()) {
        for (std::string_view arg : args)
            if (result.error.find(arg.substr(0, arg.find('='))) != std::string::npos)
                return std::nullopt;
        return fmt::format("the refusal '{}' names none of the arguments", result.error);
    }
    std::vector<std::string_view> twice = args;
    twice.insert(twice.end(), args.begin(), args.end());
    if (const auto again = app::CommandLine::Parse(twice); !again.ok())
        return fmt::format("an accepted line given twice was refused: {}", again.error);
    return std::nullopt;
}

}  // namespace fuzz
