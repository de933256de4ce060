#pragma once
// What an analytics stand-in would have sent, kept for people to read:
// <data folder>/Outbox/<network>.jsonl, one JSON object a line,
//   {"time":1767225600123,"event":"session_start","params":{"session_id":5}}
// with the Unix milliseconds of receipt and the parameters in their own
// types. Lines are buffered and written at most once a second from the frame
// loop, and at once on Flush, on focus loss, on pause, at quit and when the
// outbox goes. A file that would grow past the cap is rotated to
// <network>.jsonl.1, the older one to .2, so at most two old files are kept.
// A torn last line (a process killed mid-write) is ended before the next
// line, so only it is lost; readers skip it. A write error is logged once
// and the lines it could not write are dropped: the outbox is a record, not
// a delivery queue.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdk/analytics/outbox/EventParams.h"

namespace engine {
class Engine;
}

namespace sdk {

struct OutboxOptions {
    std::uintmax_t maxFileBytes = 1u << 20;
    double flushSeconds = 1.0;  // unscaled engine time between timed writes
};

class Outbox {
public:
    static constexpr int kKeptFiles = 2;

    // `network` names the file; it is fixed by each stand-in and must be a
    // plain name (letters, digits, '-', '_'): std::invalid_argument otherwise.
    Outbox(engine::Engine& engine, const std::filesystem::path& dataFolder,
           std::string_view network, OutboxOptions options = {});
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Buffers one line stamped with the current wall-clock time; a value to
    // sum (social app events) goes beside the parameters as "valueToSum".
    void Append(std::string_view event, const EventParams& params,
                std::optional<double> valueToSum = std::nullopt);
    void Flush();

    const std::filesystem::path& Path() const { return path_; }
    size_t PendingBytes() const { return pending_.size(); }

private:
    class Driver;
    void FlushIfDue(double now);
    bool Open();
    void Close();
    bool Rotate();
    bool WriteAll(std::string_view bytes);
    void Fail(std::string_view what, int error);

    OutboxOptions options_;
    std::filesystem::path path_;
    std::string pending_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    double lastWrite_ = -1e300;
    double now_ = 0.0;
    bool failing_ = false;  // the error has been logged; quiet until a write succeeds
    engine::Ref<engine::GameObject> driver_;
};

}  // namespace sdk
