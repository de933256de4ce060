#pragma once
// A video shown through a texture: the component opens a local file, has it
// decoded off the main thread (VideoStream) and, each frame, puts the newest
// picture into its target image at the video's own frame rate, from the start
// again at the end. Notifications come on the main thread, from Update.
//
//   auto& player = object.AddComponent<VideoPlayer>();
//   player.SetTarget(image);               // what a UI image shows
//   player.OnPrepared.Subscribe(...);      // the first picture is in the target
//   player.OnError.Subscribe(...);         // the file cannot be played
//   player.Prepare(path); ... player.Play();
//
// Stop (and destruction) ends the decoding; Prepare starts it again.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/render/Image.h"
#include "engine/video/VideoStream.h"

namespace engine::video {

class VideoPlayer final : public Component {
public:
    static constexpr int kSize = VideoStream::kSize;

    void SetTarget(std::shared_ptr<render::Image> target) { target_ = std::move(target); }
    const std::shared_ptr<render::Image>& target() const { return target_; }

    // Starts decoding `file` (a stream already open is stopped first).
    void Prepare(const std::filesystem::path& file);
    // Moves the pictures on; before the video is prepared, it plays once it is.
    void Play() { playing_ = true; }
    // Ends the decoding; the target keeps its last picture.
    void Stop();

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_ && stream_ != nullptr; }
    // Pictures put into the target since the last Prepare.
    long FramesShown() const { return framesShown_; }

    Event<> OnPrepared;
    Event<const std::string&> OnError;

    // Advances by `seconds` of real time: notifies and shows what is due.
    void Advance(double seconds);
    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    bool Show();

    std::shared_ptr<render::Image> target_;
    std::unique_ptr<VideoStream> stream_;
    bool prepared_ = false;
    bool playing_ = false;
    double untilNext_ = 0.0;
    long framesShown_ = 0;
};

}  // namespace engine::video
