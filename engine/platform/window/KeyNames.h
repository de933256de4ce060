#pragma once
// Keys by the names scripted runs use ("key backquote"), and key presses
// made as if typed: the window's event queue takes them like real ones.
#include <SDL.h>

#include <optional>
#include <string_view>

namespace engine::platform {

// The accepted names: backquote, escape, space, return, tab, backspace,
// the letters a to z and the digits 0 to 9.
std::optional<SDL_Keycode> KeyFromName(std::string_view name);
inline constexpr std::string_view kKeyNames =
    "backquote, escape, space, return, tab, backspace, a to z, 0 to 9";

// The press of `key` as SDL reports it (no repeat, the key's scan code).
SDL_Event KeyDownEvent(SDL_Keycode key);
// Queues a press and a release of `key` for the window's next frame;
// false when there is no event queue (no window).
bool PushKeyPress(SDL_Keycode key);

}  // namespace engine::platform
