#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine::video {

void VideoPlayer::Prepare(const std::filesystem::path& file) {
    Stop();
    if (!target_) target_ = std::make_shared<render::Image>(kSize, kSize);
    stream_ = std::make_unique<VideoStream>(file);
}

void VideoPlayer::Stop() {
    stream_.reset();
    prepared_ = false;
    playing_ = false;
    untilNext_ = 0.0;
    framesShown_ = 0;
}

bool VideoPlayer::Show() {
    if (!stream_->TakeFrame(*target_)) return false;
    ++framesShown_;
    return true;
}

void VideoPlayer::Advance(double seconds) {
    if (!stream_) return;
    if (std::optional<std::string> error = stream_->Error()) {
        Stop();
        OnError.Raise(*error);
        return;
    }
    if (!prepared_) {
        if (!Show()) return;
        prepared_ = true;
        untilNext_ = stream_->FrameSeconds();
        OnPrepared.Raise();
        return;
    }
    if (!playing_) return;
    untilNext_ -= seconds;
    if (untilNext_ > 0.0) return;
    // A late decoder (or a long frame) shows its newest picture; the clock
    // does not run ahead to make up for the frames it missed.
    if (Show()) untilNext_ = std::max(untilNext_ + stream_->FrameSeconds(), 0.0);
}

void VideoPlayer::Update() {
    Advance(engine().time().unscaledDeltaTime());
}

}  // namespace engine::video
