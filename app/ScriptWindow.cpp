/*
 * Queues key presses and takes one screenshot at a time, with a non-empty path_ marking the
 * request as pending.
 */
#include "app/ScriptWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/window/KeyNames.h"
#include "engine/platform/window/Screenshot.h"

namespace app {

void ScriptWindow::PressKey(SDL_Keycode key) {
    if (!engine::platform::PushKeyPress(key))
        engine::Log::Error("The key press could not be queued: {}", SDL_GetError());
}

void ScriptWindow::RequestScreenshot(std::string path) {
    path_ = std::move(path);
    skipFrame_ = true;
    failed_ = false;
}

void ScriptWindow::OnFrameDrawn() {
    if (path_.empty()) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    // The result is stored before path_ is cleared, because ScriptRunner reads Failed() once
    // Pending() turns false.
    failed_ = !engine::platform::WriteScreenshot(render_, path_);
    path_.clear();
}

}  // namespace app
