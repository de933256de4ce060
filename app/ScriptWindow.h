#pragma once
// The window's side of a scripted run. A key press goes into the window's
// event queue, so the next frame takes it like a typed key; a screenshot is
// the picture of that next frame too, so it shows what a key just opened.
// Made only for windowed runs; it hears of each drawn frame from the loop.
#include <SDL.h>

#include <string>

namespace engine::render {
class RenderSystem;
}

namespace app {

class ScriptWindow {
public:
    explicit ScriptWindow(engine::render::RenderSystem& render) : render_(render) {}

    void PressKey(SDL_Keycode key);
    // Asks for the picture of the next frame; Pending() until it is written.
    void RequestScreenshot(std::string path);
    bool Pending() const { return !path_.empty(); }
    // Whether the last screenshot could not be written.
    bool Failed() const { return failed_; }

    // WindowOptions::onFrameDrawn.
    void OnFrameDrawn();

private:
    engine::render::RenderSystem& render_;
    std::string path_;
    bool skipFrame_ = false;  // the frame the request came in is not the next one
    bool failed_ = false;
};

}  // namespace app
