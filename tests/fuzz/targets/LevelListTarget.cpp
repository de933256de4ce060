// The levels' list read beside the game's levels and stages, as the game
// reads it at start: a refused list throws the content error naming the
// list's file; an accepted one keeps what its file lists, gives levels whose
// stages are all templates holding a Stage and a pool from which a random
// level can always be drawn, and reads the same by a second library.

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "gameplay/levels/LevelsContainer.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/GameContent.h"

namespace fuzz {
namespace {

constexpr std::string_view kPath = "Levels/FuzzedList";
// Enough draws to meet both ends of a small size range.
constexpr int kDraws = 8;

// What the level flow takes from the list; or why it was refused.
struct Outcome {
    std::vector<std::vector<std::string>> levels;
    std::vector<std::string> pool;
    int min = 0, max = 0;
    std::optional<engine::ContentError> refused;
    bool operator==(const Outcome& other) const {
        if (refused || other.refused) return SameRefusal(refused, other.refused);
        return levels == other.levels && pool == other.pool && min == other.min && max == other.max;
    }
};

Outcome Read(engine::AssetLibrary& library, engine::AssetPtr<Gameplay::LevelsContainer>& kept) {
    try {
        kept = library.Load<Gameplay::LevelsContainer>(kPath);
        Outcome out{{},
                    kept->allStagesPath,
                    kept->randomLevelsInfo.MinStagesCount,
                    kept->randomLevelsInfo.MaxStagesCount,
                    std::nullopt};
        for (int i = 0; i < kept->PregeneratedLevelsCount(); ++i)
            out.levels.push_back(kept->GetLevel(i).Stages());
        return out;
    } catch (const engine::ContentError& e) {
        return {{}, {}, 0, 0, e};
    }
}

// Why the accepted list is not what its file says, or nothing.
std::optional<std::string> NotAsListed(std::string_view input, const Outcome& list) {
    const auto levels = ListedStrings(input, "levels");
    if (!levels || levels->size() != list.levels.size())
        return "an accepted list holds another number of levels than its file lists";
    if (list.pool != ListedStrings(input, "allStagesPath"))
        return "an accepted list's pool is not the one its file lists";
    const Gameplay::RandomLevelInfo defaults;
    const engine::Json file = engine::Json::parse(input);
    const engine::Json info = file.value("randomLevelsInfo", engine::Json::object());
    if (list.min != info.value("MinStagesCount", defaults.MinStagesCount) ||
        list.max != info.value("MaxStagesCount", defaults.MaxStagesCount))
        return "an accepted list's size range is not the one its file gives";
    return std::nullopt;
}

// Why drawing random levels from an accepted list fails, or nothing.
std::optional<std::string> DrawProblem(const Gameplay::LevelsContainer& list) {
    const int min = list.randomLevelsInfo.MinStagesCount;
    const int max = list.randomLevelsInfo.MaxStagesCount;
    if (min < 1 || min > max) return fmt::format("a size range of {} to {} was accepted", min, max);
    // The draw never ends when the pool is too small; the check above it must refuse that.
    const std::unordered_set<std::string> pool(list.allStagesPath.begin(),
                                               list.allStagesPath.end());
    if (pool.size() < static_cast<size_t>(max))
        return fmt::format("a pool of {} distinct paths for levels of up to {}", pool.size(), max);
    engine::Random::Shared().Seed(1);
    for (int i = 0; i < kDraws; ++i) {
        const std::vector<std::string> level = list.GetRandomLevel();
        const int size = static_cast<int>(level.size());
        if (size < min || size > max) return fmt::format("a random level of {} stages", size);
        if (std::unordered_set<std::string>(level.begin(), level.end()).size() != level.size())
            return "a random level holds a stage twice";
        if (!std::all_of(level.begin(), level.end(), [&](auto& p) { return pool.contains(p); }))
            return "a random level holds a stage from outside the pool";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelListFile(std::string_view input) {
    const FuzzedFile file(kPath, input);
    const auto library = GameLibrary();
    engine::AssetPtr<Gameplay::LevelsContainer> list;
    const Outcome first = Read(*library, list);
    if (first.refused) {
        if (first.refused->File() != std::string(kPath) + ".json")
            return fmt::format("a refused list's error names '{}': {}", first.refused->File(),
                               first.refused->what());
    } else {
        if (auto why = NotAsListed(input, first)) return *why;
        for (const auto& level : first.levels) {
            if (level.empty()) return "an accepted list holds a level without stages";
            for (const std::string& path : level)
                if (auto why = NotAStage(*library, path)) return "a listed level's stage " + *why;
        }
        for (const std::string& path : first.pool)
            if (auto why = NotAStage(*library, path)) return "the pool's stage " + *why;
        if (auto why = DrawProblem(*list)) return *why;
    }
    engine::AssetPtr<Gameplay::LevelsContainer> again;
    if (const Outcome second = Read(*GameLibrary(), again); !(second == first))
        return "the same list read differently by a second library";
    return std::nullopt;
}

}  // namespace fuzz
