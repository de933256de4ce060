/*
 * Gives targets a copy of the game's assets to read a fuzzed file against, and helpers to judge
 * what a loader made of it. FuzzedFile writes into the same copy that GameLibrary reads from, so
 * it must still be alive when the library loads its path. The other helpers compare refusals,
 * reread the raw text and check stage paths.
 */
#include "tests/fuzz/targets/GameContent.h"

#include "app/GameAssets.h"
#include "gameplay/stage/Stage.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {

const std::filesystem::path& GameContentCopy() {
    struct Copy : ProcessFolder {
        Copy() : ProcessFolder("cuptoss-fuzz-content-") {
            // Without an overwrite option the copy throws on a file that already exists, so the
            // folder is emptied first.
            std::filesystem::remove_all(path());
            std::filesystem::copy(app::GameAssets::DefaultRoot(), path(),
                                  std::filesystem::copy_options::recursive);
        }
    };
    static const Copy copy;
    return copy.path();
}

FuzzedFile::FuzzedFile(std::string_view assetPath, std::string_view bytes)
    : file_(GameContentCopy() / (std::string(assetPath) + ".json")) {
    WriteFile(file_, bytes);
}

FuzzedFile::~FuzzedFile() {
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

std::unique_ptr<engine::AssetLibrary> GameLibrary() {
    auto library = std::make_unique<engine::AssetLibrary>(GameContentCopy());
    app::GameAssets::RegisterComponents(library->Components());
    return library;
}

bool SameRefusal(const std::optional<engine::ContentError>& a,
                 const std::optional<engine::ContentError>& b) {
    // Two absent errors give false, so a caller must compare two accepted reads itself.
    return a && b && std::string_view(a->what()) == b->what();
}

std::optional<std::vector<std::string>> ListedStrings(std::string_view text, const char* key) {
    // With exceptions off, malformed text gives a discarded value, which the is_object test then
    // turns away.
    const engine::Json file = engine::Json::parse(text, nullptr, false);
    if (!file.is_object()) return std::nullopt;
    const auto it = file.find(key);
    if (it == file.end()) return std::vector<std::string>{};
    if (!it->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const engine::Json& value : *it) {
        if (!value.is_string()) return std::nullopt;
        out.push_back(value.get<std::string>());
    }
    return out;
}

std::optional<std::string> NotAStage(engine::AssetLibrary& library, const std::string& path) {
    if (!engine::AssetLibrary::IsValidPath(path)) return "'" + path + "' is no asset path";
    try {
        if (!library.Load<engine::Template>(path)->Tree().AnyObjectHas<Gameplay::Stage>())
            return "'" + path + "' holds no Stage";
    } catch (const engine::ContentError& e) {
        return "'" + path + "' is no template: " + e.what();
    }
    return std::nullopt;
}

}  // namespace fuzz
