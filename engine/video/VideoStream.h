#pragma once
// One video file decoded on a thread of its own into 512 x 512 RGBA frames,
// from the start again at its end. The newest frame waits in a small slot
// guarded by a lock that either side holds only to swap a buffer, and the
// main thread only ever tries it: taking a frame never waits on the decoder.
//
//   VideoStream stream(path);              // the decoder starts at once
//   if (stream.TakeFrame(image)) ...       // a new frame swapped into `image`
//   if (auto error = stream.Error()) ...   // the file cannot be played
//
// Destruction stops the decoder and waits for its thread, which checks for
// the stop between frames and while it waits for the slot.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine::video {

class VideoStream {
public:
    static constexpr int kSize = 512;

    explicit VideoStream(std::filesystem::path file);
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Swaps the newest decoded frame into `target` (made 512 x 512, version
    // bumped) and frees the slot for the next one. False when no new frame is
    // ready or the decoder holds the slot this instant.
    bool TakeFrame(render::Image& target);
    // Why the file cannot be played; nullopt while it can (or it is not known yet).
    std::optional<std::string> Error() const;
    // Seconds between frames, from the file; known once the first frame is ready.
    double FrameSeconds() const { return frameSeconds_.load(std::memory_order_relaxed); }

private:
    void Run(std::stop_token stop);
    // Waits for the slot to be free and swaps `frame` into it; false when stopped.
    bool Publish(std::vector<uint8_t>& frame, std::stop_token& stop);
    void Fail(std::string message);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable_any freed_;
    std::vector<uint8_t> slot_;
    bool full_ = false;
    std::atomic<double> frameSeconds_{1.0 / 30.0};
    // Written once by the decoder before `failed_` is set, read only after.
    std::string error_;
    std::atomic<bool> failed_{false};
    std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace engine::video
