/*
 * Turns asset paths into parsed, shared objects. Load<T> and ReadScene both go through LoadErased,
 * which tries the cache, then parses the file and lets the reader of the asset kind build the
 * result. That reader gets this library, so loading can nest, and loading_ tracks the paths still
 * in progress. Scenes take the same route when the resolver's builder runs.
 */
#include "engine/assets/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Engine.h"

namespace engine {

AssetLibrary::AssetLibrary(Engine& engine) : root_("assets") {
    ServeScenes(engine.scenes());
}

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::SetRoot(std::filesystem::path root) {
    // Cache keys are paths without the root, so entries from the old folder would otherwise answer
    // for files in the new one.
    root_ = std::move(root);
    cache_.clear();
}

bool AssetLibrary::IsValidPath(std::string_view path) {
    if (path.empty()) return false;
    // The length of 3 keeps the NUL character in the set; without it the literal would end before
    // it.
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    // The <= lets the loop see an empty last name: for "a/" the second pass starts at 2, the size,
    // finds nothing there and rejects the path.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path AssetLibrary::FileOf(std::string_view path) const {
    return root_ / (std::string(path) + ".json");
}

Json AssetLibrary::ReadFile(const std::string& path) const {
    if (!IsValidPath(path))
        throw ContentError("'" + path + "'", "", "", "",
                           "not a plain relative asset path ('/' between names, none of them "
                           "'.' or '..', no '\\' or ':'), so it could leave the assets folder");
    const std::string file = path + ".json";
    const std::filesystem::path full = FileOf(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
        throw ContentError(file, "", "", "", "no such file (" + full.string() + ")");
    std::ifstream in(full, std::ios::binary);
    // In one read rather than through the stream's character iterator.
    std::string text;
    if (const auto size = std::filesystem::file_size(full, ec); !ec) {
        text.resize(size);
        in.read(text.data(), static_cast<std::streamsize>(size));
        // Cuts the text to the bytes really read, in case the file became shorter after its size
        // was taken.
        text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    if (!in.is_open() || in.bad() || ec)
        throw ContentError(file, "", "", "", "cannot be read (" + full.string() + ")");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw ContentError(file, "", "", "", std::string("not valid JSON: ") + e.what());
    }
}

std::shared_ptr<const void> AssetLibrary::LoadErased(std::string_view path, const AssetKind& kind) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Load<T> casts the untyped pointer straight to T, so a cached asset of another type must
        // be stopped here.
        if (it->second.type != kind.type)
            throw ContentError(key + ".json", "", "", "",
                               "already loaded as another kind of asset");
        return it->second.asset;
    }
    // Finished assets were answered from the cache above, so a path found here is still being
    // read: A naming B and B naming A gives the chain "A -> B -> A".
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (const std::string& p : loading_) chain += p + " -> ";
        throw ContentError(key + ".json", "", "", "", "refers back to itself: " + chain + key);
    }
    const Json json = ReadFile(key);
    ++reads_[key];
    loading_.push_back(key);
    // Removes the path even when the reader throws. As the cache is filled only after a successful
    // read, a failed asset can then be loaded again without looking like a cycle.
    struct Pop {
        std::vector<std::string>& paths;
        ~Pop() { paths.pop_back(); }
    } pop{loading_};
    FieldReader reader(*this, key);
    std::shared_ptr<const void> asset = kind.read(json, reader);
    cache_.emplace(std::move(key), Entry{kind.type, asset});
    return asset;
}

bool AssetLibrary::IsLoaded(std::string_view path) const {
    return cache_.contains(std::string(path));
}

int AssetLibrary::ReadCount(std::string_view path) const {
    const auto it = reads_.find(std::string(path));
    return it == reads_.end() ? 0 : it->second;
}

size_t AssetLibrary::UnloadUnused() {
    size_t released = 0;
    // Releasing one asset can drop the last outside hold on another the pass has already gone by.
    // If A holds B and B is visited first, B has a count of 2 and stays, A goes, and the next pass
    // releases B. The loop ends after a pass that releases nothing.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.asset.use_count() == 1) {
                it = cache_.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

bool AssetLibrary::HasSceneFile(std::string_view name) const {
    const std::string path = "Scenes/" + std::string(name);
    std::error_code ec;
    return IsValidPath(path) && std::filesystem::is_regular_file(FileOf(path), ec);
}

namespace {

std::shared_ptr<const void> ReadSceneAsset(const Json& file, FieldReader& reader) {
    return std::make_shared<const ObjectTree>(ObjectTree::ReadScene(file, reader));
}

}  // namespace

std::shared_ptr<const ObjectTree> AssetLibrary::ReadScene(std::string_view name) {
    return std::static_pointer_cast<const ObjectTree>(
        LoadErased("Scenes/" + std::string(name), AssetKind{typeid(ObjectTree), &ReadSceneAsset}));
}

void AssetLibrary::BuildScene(std::string_view name, Scene& scene) {
    ReadScene(name)->Build(scene, nullptr);
}

void AssetLibrary::ServeScenes(SceneManager& scenes) {
    std::weak_ptr<AssetLibrary*> weak = self_;
    scenes.SetResolver([weak](const std::string& name) -> SceneManager::Builder {
        auto self = weak.lock();
        if (!self || !(*self)->HasSceneFile(name)) return {};
        return [weak, name](Scene& scene) {
            // Looked up again because the library can be destroyed between finding the scene and
            // building it.
            auto self = weak.lock();
            if (!self)
                throw std::logic_error("The asset library serving scene '" + name + "' is gone");
            (*self)->BuildScene(name, scene);
        };
    });
}

}  // namespace engine
