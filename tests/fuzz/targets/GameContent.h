#pragma once
// The game's own content, copied once per fuzzing process, for targets whose
// file refers to other content (a level names stages, a scene names levels
// and atlases). The fuzzed file goes in beside it under a name of its own and
// is removed after each input, so every input sees the copy as authored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLibrary.h"

namespace fuzz {

// The copy of the game's assets folder, made on the first call.
const std::filesystem::path& GameContentCopy();

// One input written as <copy>/<assetPath>.json while it lives.
class FuzzedFile {
public:
    FuzzedFile(std::string_view assetPath, std::string_view bytes);
    ~FuzzedFile();
    FuzzedFile(const FuzzedFile&) = delete;
    FuzzedFile& operator=(const FuzzedFile&) = delete;

private:
    std::filesystem::path file_;
};

// A library over the copy with every component of the game registered, as the game sets it up.
std::unique_ptr<engine::AssetLibrary> GameLibrary();

// Whether two reads of one file were both refused for the same reason.
bool SameRefusal(const std::optional<engine::ContentError>& a,
                 const std::optional<engine::ContentError>& b);

// The list of strings at `key` of a JSON object as written, empty when the
// key is left out; nothing when the text is not such an object or the value
// not such a list. What an accepted file's loader must have kept.
std::optional<std::vector<std::string>> ListedStrings(std::string_view text, const char* key);

// Why `path` is not a stage the level flow can make (a template holding a
// Stage), or nothing when it is one.
std::optional<std::string> NotAStage(engine::AssetLibrary& library, const std::string& path);

}  // namespace fuzz
