#pragma once
// How long the start took, from the program's entry: to the first frame run
// (drawn, in a window), to the first frame with the Ui scene in (the game
// playable behind the splash overlay) and to the first frame without the
// overlay. OnFrame is called after every frame; Line gives the figures as one
// JSON line (--startup-times), a figure not reached yet as null.
#include <chrono>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class StartupTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTimes(Clock::time_point start) : start_(start) {}

    void OnFrame(engine::Engine& engine);
    // {"first_frame_ms":F,"ui_scene_ms":U,"splash_gone_ms":S}
    std::string Line() const;

    std::optional<double> FirstFrameMs() const { return firstFrame_; }
    std::optional<double> UiSceneMs() const { return uiScene_; }
    std::optional<double> SplashGoneMs() const { return splashGone_; }

private:
    Clock::time_point start_;
    std::optional<double> firstFrame_, uiScene_, splashGone_;
};

}  // namespace app
