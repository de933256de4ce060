/*
 * Sends log lines to a replaceable sink or to stderr, and thins out repeated errors by counting
 * them under their exact text. Write decides whether a line goes out now, and FlushRepeats later
 * reports counts not yet written. The mutex guards only the counts and is released before output,
 * so a sink may log errors itself without deadlock.
 */
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
namespace {
bool gEnabled = true;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// How often each error line came; bounded, so a flood of distinct lines cannot grow it.
struct Repeats {
    static constexpr size_t kTracked = 256;
    struct Count {
        uint64_t seen = 0;
        uint64_t written = 0;  // the count last written
    };
    std::mutex mutex;
    std::unordered_map<std::string, Count> counts;
};
Repeats& TheRepeats() {
    static Repeats repeats;
    return repeats;
}

// Strips trailing zeros: 1000 comes down to 1, while 120 stops at 12. Zero gives false.
bool IsPowerOfTen(uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

void WriteLine(LogLevel level, std::string_view message) {
    if (const Log::Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

bool Log::Enabled() { return gEnabled; }
void Log::SetEnabled(bool enabled) { gEnabled = enabled; }

Log::Sink Log::SetSink(Sink sink) {
    // Flushed before the swap, so pending counts go to the sink that received the earlier lines.
    FlushRepeats();
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::FlushRepeats() {
    Repeats& repeats = TheRepeats();
    std::unordered_map<std::string, Repeats::Count> counts;
    {
        std::lock_guard lock(repeats.mutex);
        counts.swap(repeats.counts);
    }
    // With logging off, the counts are still forgotten, just not written.
    if (!gEnabled) return;
    // An error seen 25 times was written at 1 and 10, so 25 is reported here; one seen exactly 10
    // times adds nothing.
    for (const auto& [message, count] : counts)
        if (count.seen > count.written)
            WriteLine(LogLevel::Error, fmt::format("{} ({} times in all)", message, count.seen));
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled) return;
    if (level == LogLevel::Error) {
        Repeats& repeats = TheRepeats();
        std::unique_lock lock(repeats.mutex);
        auto it = repeats.counts.find(std::string(message));
        if (it == repeats.counts.end()) {
            // Once the table is full, a new error is not counted and is written in full each time
            // it comes.
            if (repeats.counts.size() < Repeats::kTracked)
                repeats.counts.emplace(std::string(message), Repeats::Count{1, 1});
        } else {
            Repeats::Count& count = it->second;
            if (!IsPowerOfTen(++count.seen)) return;
            count.written = count.seen;
            const uint64_t seen = count.seen;
            lock.unlock();
            WriteLine(level, fmt::format("{} ({} times so far)", message, seen));
            return;
        }
    }
    WriteLine(level, message);
}

LogCapture::LogCapture() : wasEnabled_(Log::Enabled()) {
    Log::SetEnabled(true);
    // SetSink empties the counts, so an error already seen before the capture is captured in full
    // again.
    previous_ = Log::SetSink(
        [this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
    // Restoring the sink flushes the last counts into lines_, so it must happen while logging is
    // still on and lines_ exists.
    Log::SetSink(std::move(previous_));
    Log::SetEnabled(wasEnabled_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
