/*
 * Translates SDL's application and window events into engine calls and tells the caller what is
 * left for it to do. FocusLost asks it to drop held pointers and Resized to measure the screen
 * again, while Ignored passes the event on. Focus and pause are tracked apart, so a window can
 * lose focus and keep running.
 */
#include "engine/platform/window/WindowEventMapper.h"

#include "engine/core/Engine.h"

namespace engine::platform {

WindowEventMapper::Result WindowEventMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine_.Quit();
            return Result::Handled;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return Result::FocusLost;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return Result::Handled;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.Quit();
                    return Result::Handled;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true);
                    return Result::Handled;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(false);
                    return Result::FocusLost;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    return Result::FocusLost;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so that event ends the pause too.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    return Result::Handled;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Result::Resized;
                default:
                    return Result::Ignored;
            }
        default:
            return Result::Ignored;
    }
}

void WindowEventMapper::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    engine_.NotifyFocus(focused);
}

void WindowEventMapper::SetPaused(bool paused) {
    // Starts out false, so a restore or maximise that no pause came before does not reach the
    // engine.
    if (paused_ == paused) return;
    paused_ = paused;
    engine_.NotifyPause(paused);
}

}  // namespace engine::platform
