#pragma once
// The asset library set up for play: rooted at the content folder, every
// component type of the engine and the game registered under its name, and
// the settings types the container may load by path (FromResource).
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContainerResources.h"

namespace engine {
class Engine;
}

namespace app {

class GameAssets {
public:
    // The repository's assets folder, fixed when the program is built.
    static std::filesystem::path DefaultRoot();
    static void RegisterComponents(engine::ComponentRegistry& registry);

    // Sets up the engine's library; `root` empty means DefaultRoot().
    GameAssets(engine::Engine& engine, const std::filesystem::path& root);
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    engine::AssetLibrary& library() const { return library_; }

    // Whether the files every stage needs (the Game scene with the input
    // surface, and the level flow when `playsLevels`; the game settings and
    // the ball they name; the splash and Ui scenes, the sprite atlases and the
    // focus relay's template) are there, read and checked; if not, `error`
    // says why (the file, the object and the field at fault).
    bool CanPlay(bool playsLevels, std::string& error) const;
    // Whether `path` names an object template with a Stage at its root.
    bool IsStage(std::string_view path, std::string& error) const;

private:
    // Throws ContentError for a missing or malformed Scenes/<name>.json.
    std::shared_ptr<const engine::ObjectTree> ReadSceneFile(std::string_view name) const;

    engine::AssetLibrary& library_;
    engine::ContainerResources resources_;
};

}  // namespace app
