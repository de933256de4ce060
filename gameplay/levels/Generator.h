#pragma once
// Makes the stages of one level at a time: the authored stage list while the
// level number has one, a random draw from the pool after that. Every stage
// stands at the spawn point under the generator's object, named with its
// resource path (which is how Reborn finds the template again); exactly one
// of them is active at a time. The generator keeps every stage template its
// level content names loaded, so a level is made without reading files and
// releasing unused assets after each level leaves memory flat.
#include <string>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "gameplay/levels/LevelsContainer.h"
#include "gameplay/stage/Stage.h"

namespace Gameplay {

class Generator final : public engine::Component, public engine::di::Injectable<Generator> {
public:
    engine::AssetPtr<LevelsContainer> levelsContainer;
    engine::Ref<engine::Transform> stageSpawnPositionTransform;

    static void Fields(engine::FieldSet<Generator>& f) {
        f.Add("levelsContainer", &Generator::levelsContainer)
            .Add("stageSpawnPositionTransform", &Generator::stageSpawnPositionTransform);
    }

    void Construct(Stage::Factory& stageFactory);

    // Creates the stages of that level (after ClearGenerator has ended the
    // last ones) and gives the list, which stays the same object for good.
    const std::vector<engine::Ref<Stage>>& GenerateLevel(int levelNumber);
    // Ends every stage made for the current level and empties the list, then
    // releases the assets nothing uses any more.
    void ClearGenerator();
    // The stage at that index becomes the only active one; an index at or
    // past the end changes nothing.
    void EnableStage(int currentStepNumber);
    // A fresh, active copy of the stage at that index, in its place and with
    // its name and position. Throws std::out_of_range for an index outside the list.
    void Reborn(int stageIndex);

    const std::vector<engine::Ref<Stage>>& GeneratedStages() const { return generatedStages; }

private:
    Stage& CreateStage(const std::string& path, const glm::vec3& position);
    glm::vec3 SpawnPosition() const;
    void EndStage(Stage* stage);
    Stage::Factory& Factory() const;

    void HoldStageTemplates();

    Stage::Factory* stageFactory = nullptr;
    std::vector<engine::Ref<Stage>> generatedStages;
    std::vector<engine::AssetPtr<engine::Template>> stageTemplates;
};

}  // namespace Gameplay
