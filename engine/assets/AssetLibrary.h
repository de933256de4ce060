#pragma once
// Resources by path under an assets root: "Stages/Stage01" names
// <root>/Stages/Stage01.json. Object templates and settings assets load
// through Load<T> and are cached; UnloadUnused releases those nothing else
// holds any more. Scene files (<root>/Scenes/<Name>.json) are served to the
// scene manager, so LoadScene("Name") builds them.
//
//   auto& assets = engine.Get<AssetLibrary>();         // root "assets", serves scenes
//   assets.SetRoot(dataFolder);
//   assets.Components().Register<Cup>("Cup");
//   AssetPtr<GameSettings> settings = assets.Load<GameSettings>("Settings/GameSettings");
//   GameObject& ball = settings->ballPrefab->Instantiate(scene);
//
// A file that cannot be read or whose content does not fit throws
// ContentError naming the file, the object, the component and the field;
// so does a path that is not a plain relative one ('/' between names, none
// of them "." or "..", no '\' or ':'), which keeps every read inside the root.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldSet.h"
#include "engine/assets/Template.h"
#include "engine/core/System.h"

namespace engine {

class Engine;
class SceneManager;

class AssetLibrary final : public System {
public:
    static constexpr int kOrder = 0;  // it does no per-frame work

    // The engine's library (Engine::Get): root "assets", serving the engine's scenes.
    explicit AssetLibrary(Engine& engine);
    // A library of its own, for tools and tests.
    explicit AssetLibrary(std::filesystem::path root);
    ~AssetLibrary() override;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Forgets the cache; assets already handed out stay valid.
    void SetRoot(std::filesystem::path root);
    ComponentRegistry& Components() { return components_; }

    // T is Template or a settings type with static Fields (FieldSet.h).
    template <class T>
    AssetPtr<T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(path, AssetKindOf<T>()));
    }
    bool IsLoaded(std::string_view path) const;
    // How many times the file of `path` was read and parsed, so tools and
    // tests can see that loading stays cached (SetRoot does not reset it).
    int ReadCount(std::string_view path) const;
    // Releases every cached asset that only the cache holds, including those
    // that were held only by assets released here. Returns how many went.
    size_t UnloadUnused();

    bool HasSceneFile(std::string_view name) const;
    // The objects of Scenes/<name>.json, read and checked (and cached like
    // any asset), so a scene's content can be refused before it is loaded.
    std::shared_ptr<const ObjectTree> ReadScene(std::string_view name);
    // Builds the objects of Scenes/<name>.json into `scene`.
    void BuildScene(std::string_view name, Scene& scene);
    // Makes LoadScene find scene files for names no builder was registered for.
    void ServeScenes(SceneManager& scenes);

    // Whether `path` is a plain relative asset path (see above).
    static bool IsValidPath(std::string_view path);
    std::shared_ptr<const void> LoadErased(std::string_view path, const AssetKind& kind);

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<const void> asset;
    };
    std::filesystem::path FileOf(std::string_view path) const;
    Json ReadFile(const std::string& path) const;

    std::filesystem::path root_;
    ComponentRegistry components_;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_map<std::string, int> reads_;
    std::vector<std::string> loading_;  // paths being read, outermost first
    // Lets the scene resolver outlive the library safely.
    std::shared_ptr<AssetLibrary*> self_ = std::make_shared<AssetLibrary*>(this);
};

}  // namespace engine
