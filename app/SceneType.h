#pragma once
// The scenes the game loads by name, after the splash scene that starts the
// chain; a value's name is the scene's name.
#include <cstdint>
#include <string_view>

namespace Core::Scenes {

enum class SceneType : int32_t {
    Loading = 0,
    Game = 1,
    Ui = 2,
};

constexpr std::string_view SceneName(SceneType type) {
    switch (type) {
        case SceneType::Loading:
            return "Loading";
        case SceneType::Game:
            return "Game";
        case SceneType::Ui:
            return "Ui";
    }
    return {};
}

}  // namespace Core::Scenes
