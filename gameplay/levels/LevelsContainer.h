#pragma once
// The level content: the authored levels in order, then the pool that every
// later level is drawn from at random. A settings asset, checked when loaded
// so that a random level can always be drawn and every path names a stage.
#include <string>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "gameplay/levels/Level.h"
#include "gameplay/levels/RandomLevelInfo.h"

namespace Gameplay {

class LevelsContainer {
public:
    std::vector<engine::AssetPtr<Level>> levels;
    std::vector<std::string> allStagesPath;
    RandomLevelInfo randomLevelsInfo;

    static void Fields(engine::FieldSet<LevelsContainer>& f) {
        f.Add("levels", &LevelsContainer::levels)
            .Add("allStagesPath", &LevelsContainer::allStagesPath)
            .Add("randomLevelsInfo", &LevelsContainer::randomLevelsInfo);
    }
    void Validate(engine::FieldReader& reader) const;

    int PregeneratedLevelsCount() const { return static_cast<int>(levels.size()); }
    // Throws std::out_of_range for an index outside the authored levels.
    const Level& GetLevel(int levelIndex) const;
    // A new list of distinct pool paths, its length drawn from the size range,
    // in the order drawn; from the engine's shared random generator.
    std::vector<std::string> GetRandomLevel() const;

private:
    const std::string& GetRandomStage() const;
};

}  // namespace Gameplay
