/*
 * Turns script text into a list of commands in a single pass. Parse cuts the text into lines,
 * drops what follows a '#', splits the rest into words and hands them to ParseCommand, which picks
 * the kind by the first word and checks the arguments. The helpers return errors as text, with an
 * empty string for success. The first error ends the parse, so the caller gets the complete list
 * or an error with its line number.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/window/KeyNames.h"

namespace app {
namespace {

// The words are views into `line`, so the script text must outlive them; ParseCommand copies the
// names it keeps. '\r' counts as a blank, so files with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// A finite decimal number; gives the reason when the text is not one.
std::string ParseNumber(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The `ptr` test refuses trailing text: "12px" stops at 'p'. from_chars accepts "inf" and
    // "nan", which isfinite then turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(out))
        return fmt::format("'{}' is not a number", text);
    return {};
}

std::string ParseSeconds(std::string_view text, float& out) {
    if (std::string error = ParseNumber(text, out); !error.empty()) return error;
    if (out < 0.0f) return fmt::format("'{}' seconds is negative", text);
    return {};
}

// Fills `command` from the words of one line; gives the reason when it cannot.
std::string ParseCommand(const std::vector<std::string_view>& w, ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word; Parse skips lines that have none.
    const std::string_view verb = w[0];
    // `args` leaves out the verb: drag passes 5 and needs six words. Call it before reading w[1]
    // and beyond, since it is the bounds check.
    auto expect = [&](size_t args, std::string_view usage) -> std::string {
        if (w.size() != args + 1) return fmt::format("{} takes {}", verb, usage);
        return {};
    };
    if (verb == "wait") {
        command.kind = Kind::Wait;
        if (auto e = expect(1, "SECONDS"); !e.empty()) return e;
        return ParseSeconds(w[1], command.seconds);
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (auto e = expect(5, "X1 Y1 X2 Y2 SECONDS"); !e.empty()) return e;
        float v[4];
        for (int i = 0; i < 4; ++i)
            if (auto e = ParseNumber(w[1 + i], v[i]); !e.empty()) return e;
        command.from = {v[0], v[1]};
        command.to = {v[2], v[3]};
        return ParseSeconds(w[5], command.seconds);
    }
    if (verb == "press" || verb == "move") {
        command.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (auto e = expect(2, "X Y"); !e.empty()) return e;
        float v[2];
        for (int i = 0; i < 2; ++i)
            if (auto e = ParseNumber(w[1 + i], v[i]); !e.empty()) return e;
        // Both ends get the point because ScriptRunner's press reads `from` and its move reads
        // `to`.
        command.from = command.to = {v[0], v[1]};
        return {};
    }
    if (verb == "tap" || verb == "debug") {
        command.kind = verb == "tap" ? Kind::Tap : Kind::Debug;
        if (auto e = expect(1, verb == "tap" ? "NAME" : "ACTION"); !e.empty()) return e;
        command.name = std::string(w[1]);
        return {};
    }
    if (verb == "key") {
        command.kind = Kind::Key;
        if (auto e = expect(1, "NAME"); !e.empty()) return e;
        // Looked up while parsing, so an unknown key stops the script before its first command
        // runs.
        const auto key = engine::platform::KeyFromName(w[1]);
        if (!key)
            return fmt::format("unknown key '{}' (known: {})", w[1], engine::platform::kKeyNames);
        command.name = std::string(w[1]);
        command.key = *key;
        return {};
    }
    if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (auto e = expect(1, "FILE"); !e.empty()) return e;
        command.name = std::string(w[1]);
        return {};
    }
    if (verb == "focus") {
        command.kind = Kind::Focus;
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained"))
            return "focus takes 'lost' or 'gained'";
        command.focused = w[1] == "gained";
        return {};
    }
    static constexpr std::pair<std::string_view, Kind> kBare[] = {{"state", Kind::State},
                                                                  {"quit", Kind::Quit},
                                                                  {"release", Kind::Release},
                                                                  {"back", Kind::Back}};
    for (const auto& [name, kind] : kBare)
        if (verb == name) {
            command.kind = kind;
            return expect(0, "nothing");
        }
    return fmt::format("unknown command '{}'", verb);
}

}  // namespace

Script::Result Script::Parse(std::string_view text) {
    Result result;
    int number = 0;
    // `<=` lets the loop end by start passing the size. For "quit\n", 5 characters long, start
    // goes 0, 5, 6: the second pass sees an empty line and skips it.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // A '#' cuts the line even in the middle of a word, so names and file paths cannot contain
        // one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = number;
        if (std::string error = ParseCommand(words, command); !error.empty()) {
            // Drops the commands already read, so a failed result cannot be run in part.
            result.commands.clear();
            result.errorLine = number;
            result.error = std::move(error);
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace app
