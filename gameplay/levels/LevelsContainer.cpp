/*
 * Checks the authored levels and the stage pool as the asset is read, then serves levels in two
 * ways: a fixed one by index, or a list of paths drawn from the pool. The draw throws away repeats
 * and tries again, so it depends on the pool holding enough different paths. Validate establishes
 * that, and GetRandomLevel tests it once more before its loop.
 */
#include "gameplay/levels/LevelsContainer.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "gameplay/levels/StagePathCheck.h"

namespace Gameplay {

void LevelsContainer::Validate(engine::FieldReader& reader) const {
    {
        // The braces end this field's scope before the next field is opened, so the two are not
        // nested in a message.
        auto at = reader.Field("levels");
        for (size_t i = 0; i < levels.size(); ++i) {
            auto element = reader.Element(i);
            if (!levels[i]) reader.Fail("null is not a level");
        }
    }
    {
        auto at = reader.Field("allStagesPath");
        for (size_t i = 0; i < allStagesPath.size(); ++i) {
            auto element = reader.Element(i);
            CheckStagePath(reader, allStagesPath[i]);
        }
    }
    auto at = reader.Field("randomLevelsInfo");
    const int min = randomLevelsInfo.MinStagesCount;
    const int max = randomLevelsInfo.MaxStagesCount;
    if (min < 1) {
        auto field = reader.Field("MinStagesCount");
        reader.Fail(
            fmt::format("{} is below 1: a level without stages could never be completed", min));
    }
    if (min > max) {
        auto field = reader.Field("MinStagesCount");
        reader.Fail(fmt::format("{} is above MaxStagesCount {}", min, max));
    }
    // Drawing keeps only paths not drawn yet, so fewer distinct paths than
    // the largest level would never end.
    const std::unordered_set<std::string> distinct(allStagesPath.begin(), allStagesPath.end());
    // The checks above leave max at 1 or more, so the cast cannot turn a negative number into a
    // huge one. Duplicates count once: the paths A, A, B with a maximum of 3 are rejected, as only
    // 2 are distinct.
    if (static_cast<size_t>(max) > distinct.size()) {
        auto field = reader.Field("MaxStagesCount");
        reader.Fail(fmt::format(
            "{} is more than the {} distinct paths of allStagesPath, so a random level of that "
            "size cannot be drawn",
            max, distinct.size()));
    }
}

const Level& LevelsContainer::GetLevel(int levelIndex) const {
    // The range is tested first so that the null test never indexes outside the vector.
    if (levelIndex < 0 || levelIndex >= PregeneratedLevelsCount() || !levels[levelIndex])
        throw std::out_of_range("LevelsContainer::GetLevel: no authored level at that index");
    return *levels[levelIndex];
}

std::vector<std::string> LevelsContainer::GetRandomLevel() const {
    // The upper bound is exclusive, hence the + 1: limits of 3 and 5 become Range(3, 6), which
    // gives 3, 4 or 5.
    const int count = engine::Random::Shared().Range(randomLevelsInfo.MinStagesCount,
                                                     randomLevelsInfo.MaxStagesCount + 1);
    std::vector<std::string> paths;
    paths.reserve(count);
    if (count > 0 &&
        static_cast<size_t>(count) >
            std::unordered_set<std::string>(allStagesPath.begin(), allStagesPath.end()).size())
        throw std::logic_error(
            "LevelsContainer::GetRandomLevel: the pool has fewer distinct paths than the level");
    // Tries grow as the pool is used up: with 5 distinct paths and 4 already drawn, only one of
    // the 5 still counts. The loop ends because the check above left at least count distinct
    // paths.
    while (static_cast<int>(paths.size()) < count) {
        const std::string& path = GetRandomStage();
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

const std::string& LevelsContainer::GetRandomStage() const {
    if (allStagesPath.empty())
        throw std::out_of_range("LevelsContainer::GetRandomStage: the stage pool is empty");
    const auto index = engine::Random::Shared().Below(static_cast<uint32_t>(allStagesPath.size()));
    return allStagesPath[index];
}

}  // namespace Gameplay
