#pragma once
// The engine's log: information and error lines, on stderr by default.
// The game switches it off at start-up; tests can capture it with a sink.
// An error line that comes again (one raised every frame, say) is written
// once in full, then again with its count at the 10th, 100th, 1000th...
// time, and with the final count at FlushRepeats (when the sink changes and
// at the end of a run).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Replaces where lines go; an empty sink restores stderr. Returns the old one.
    static Sink SetSink(Sink sink);
    // Writes how often each repeated error came since it was last counted, and forgets them.
    static void FlushRepeats();

private:
    static void Write(LogLevel level, std::string_view message);
};

// Captures log lines for the lifetime of the scope (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;

private:
    Log::Sink previous_;
    bool wasEnabled_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine
