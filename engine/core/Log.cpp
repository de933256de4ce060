#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool gEnabled = true;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

bool Log::Enabled() { return gEnabled; }
void Log::SetEnabled(bool enabled) { gEnabled = enabled; }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled) return;
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::Enabled()) {
    Log::SetEnabled(true);
    previous_ = Log::SetSink(
        [this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetEnabled(wasEnabled_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
