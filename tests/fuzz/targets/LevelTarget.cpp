// One level file read beside the game's stages, as the levels' list reads
// it: a refused level throws the content error naming the level's file; an
// accepted one keeps the stages its file lists, at least one, each a template
// holding a Stage, and reads the same by a second library.

#include <fmt/format.h>

#include "gameplay/levels/Level.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/GameContent.h"

namespace fuzz {
namespace {

constexpr std::string_view kPath = "Levels/FuzzedLevel";

// What the level flow takes from a level: its stages in play order; or why it was refused.
struct Outcome {
    std::vector<std::string> stages;
    std::optional<engine::ContentError> refused;
    bool operator==(const Outcome& other) const {
        if (refused || other.refused) return SameRefusal(refused, other.refused);
        return stages == other.stages;
    }
};

Outcome Read(engine::AssetLibrary& library) {
    try {
        return {library.Load<Gameplay::Level>(kPath)->Stages(), std::nullopt};
    } catch (const engine::ContentError& e) {
        return {{}, e};
    }
}

}  // namespace

std::optional<std::string> LevelFile(std::string_view input) {
    const FuzzedFile file(kPath, input);
    const auto library = GameLibrary();
    const Outcome first = Read(*library);
    if (first.refused) {
        if (first.refused->File() != std::string(kPath) + ".json")
            return fmt::format("a refused level's error names '{}': {}", first.refused->File(),
                               first.refused->what());
    } else {
        if (first.stages.empty()) return "a level without stages was accepted";
        if (first.stages != ListedStrings(input, "stagesPath"))
            return "an accepted level holds other stages than its file lists";
        for (const std::string& path : first.stages)
            if (auto why = NotAStage(*library, path)) return "an accepted level's stage " + *why;
    }
    if (const Outcome second = Read(*GameLibrary()); !(second == first))
        return "the same level read differently by a second library";
    return std::nullopt;
}

}  // namespace fuzz
