#pragma once
// Opens a web address with the system's handler (a browser or a store app)
// through SDL, which starts the handler directly, never through a shell.
// Only http and https addresses are opened; anything else is refused and
// logged. Scripted and headless runs record the address instead of opening
// it, so testers and tools can see what a player would have been shown.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    enum class Mode { System, Record };

    explicit UrlOpener(Mode mode) : mode_(mode) {}

    // True when the address was handed to the system (or, recording, kept).
    bool Open(std::string_view url);

    // The last address opened or recorded; empty before the first.
    const std::string& LastOpenedUrl() const { return lastOpened_; }
    Mode mode() const { return mode_; }

    // The address in the form it is handed over when it is a well-formed
    // http or https address with a host; nullopt for anything else.
    static std::optional<std::string> WebAddress(std::string_view url);

private:
    Mode mode_;
    std::string lastOpened_;
};

}  // namespace engine
