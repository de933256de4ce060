/*
 * Turns key names into SDL key codes, and key codes into press and release events on SDL's own
 * queue, where the event loop meets them like typed keys.
 */
#include "engine/platform/window/KeyNames.h"

#include <array>
#include <utility>

namespace engine::platform {

std::optional<SDL_Keycode> KeyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, SDL_Keycode>, 6> kNamed = {{
        {"backquote", SDLK_BACKQUOTE},
        {"escape", SDLK_ESCAPE},
        {"space", SDLK_SPACE},
        {"return", SDLK_RETURN},
        {"tab", SDLK_TAB},
        {"backspace", SDLK_BACKSPACE},
    }};
    // Matching is exact and case counts: "a" and "tab" give a key, while "A", "Tab" and an empty
    // name give nullopt.
    for (const auto& [text, key] : kNamed)
        if (text == name) return key;
    // SDL's key codes for letters and digits are their lower-case characters.
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<SDL_Keycode>(name[0]);
    return std::nullopt;
}

SDL_Event KeyDownEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

bool PushKeyPress(SDL_Keycode key) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    SDL_Event down = KeyDownEvent(key);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    // Only 1 means queued: SDL returns 0 for an event that a filter dropped and a negative number
    // on failure.
    return SDL_PushEvent(&down) == 1 && SDL_PushEvent(&up) == 1;
}

}  // namespace engine::platform
