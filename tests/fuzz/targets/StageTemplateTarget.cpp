// A stage's object template read from an assets folder, with every component
// of the game registered: a refused file throws the content error, which names
// the file; a file reads the same way by a second library.

#include <fmt/format.h>

#include "app/GameAssets.h"
#include "engine/assets/AssetLibrary.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
namespace {

constexpr std::string_view kPath = "Stages/Fuzzed";

// The content error's message, or empty when the template loaded.
std::string Load(const std::filesystem::path& root) {
    engine::AssetLibrary library(root);
    app::GameAssets::RegisterComponents(library.Components());
    try {
        library.Load<engine::Template>(kPath);
        return {};
    } catch (const engine::ContentError& e) {
        if (e.File().empty()) return "?";
        return e.what();
    }
}

}  // namespace

std::optional<std::string> StageTemplate(std::string_view input) {
    const std::filesystem::path& root = CleanScratchFolder();
    std::filesystem::create_directories(root / "Stages");
    WriteFile(root / (std::string(kPath) + ".json"), input);
    const std::string first = Load(root);
    if (first == "?") return "a refused template's error names no file";
    if (const std::string second = Load(root); second != first)
        return fmt::format("the same file read as '{}' and then as '{}'", first, second);
    return std::nullopt;
}

}  // namespace fuzz
