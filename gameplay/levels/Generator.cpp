/*
 * Builds, switches and ends the stage objects of a level, using the injected factory and the paths
 * in levelsContainer. The expected order is ClearGenerator, GenerateLevel, then EnableStage, with
 * Reborn swapping a single stage in between. generatedStages is shared by them all, and an index
 * into it is the stage number callers use.
 */
#include "gameplay/levels/Generator.h"

#include <stdexcept>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Gameplay {

void Generator::Construct(Stage::Factory& factory) {
    stageFactory = &factory;
}

Stage::Factory& Generator::Factory() const {
    if (!stageFactory) throw std::logic_error("Generator: the stage factory was not injected");
    return *stageFactory;
}

// Falls back to the generator's own position when no spawn transform is set.
glm::vec3 Generator::SpawnPosition() const {
    const engine::Transform* spawn = stageSpawnPositionTransform.Get();
    return spawn ? spawn->Position() : transform().Position();
}

// Does not touch the active state, so callers decide which stage is switched on. The object's name
// must stay the path, since Reborn creates the copy from it.
Stage& Generator::CreateStage(const std::string& path, const glm::vec3& position) {
    Stage& stage = Factory().Create(path);
    engine::GameObject& object = stage.gameObject();
    object.transform().SetParent(&transform());
    object.transform().SetPosition(position);
    object.SetName(path);
    return stage;
}

// Fills the list once and returns at once on later calls. Callers check levelsContainer first, as
// it is used here without a test.
void Generator::HoldStageTemplates() {
    if (!stageTemplates.empty()) return;
    auto* assets = engine().Find<engine::AssetLibrary>();
    if (!assets) return;
    auto hold = [&](const std::string& path) {
        stageTemplates.push_back(assets->Load<engine::Template>(path));
    };
    for (int i = 0; i < levelsContainer->PregeneratedLevelsCount(); ++i)
        for (const std::string& path : levelsContainer->GetLevel(i).Stages()) hold(path);
    for (const std::string& path : levelsContainer->allStagesPath) hold(path);
}

const std::vector<engine::Ref<Stage>>& Generator::GenerateLevel(int levelNumber) {
    if (!levelsContainer) throw std::logic_error("Generator: no levels container is set");
    HoldStageTemplates();
    // Only drops the references; the stage objects themselves are ended by ClearGenerator, which
    // must run first.
    generatedStages.clear();
    const glm::vec3 spawn = SpawnPosition();
    // A number outside the authored list, negative ones included, gets a random level. With 10
    // authored levels, 9 is the last authored one and 10 is drawn.
    if (levelNumber >= 0 && levelNumber < levelsContainer->PregeneratedLevelsCount()) {
        for (const std::string& path : levelsContainer->GetLevel(levelNumber).Stages()) {
            Stage& stage = Factory().Create(path);
            engine::GameObject& object = stage.gameObject();
            object.transform().SetParent(&transform());
            object.SetActive(false);
            object.transform().SetPosition(spawn);
            object.SetName(path);
            generatedStages.emplace_back(stage);
        }
    } else {
        // Left active until the caller's EnableStage right after.
        for (const std::string& path : levelsContainer->GetRandomLevel())
            generatedStages.emplace_back(CreateStage(path, spawn));
    }
    return generatedStages;
}

void Generator::EndStage(Stage* stage) {
    if (!stage) return;
    // Destruction waits for the end of the frame; switching the stage off
    // first takes its balls, colliders and input out of play at once.
    engine::GameObject& object = stage->gameObject();
    object.SetActive(false);
    engine().scenes().Destroy(object);
}

// References whose stage is already gone resolve to null, which EndStage ignores.
void Generator::ClearGenerator() {
    for (const engine::Ref<Stage>& stage : generatedStages) EndStage(stage.Get());
    generatedStages.clear();
    // Held before anything is released: the first clear comes before the first
    // level, and the templates the level content's check read are still cached.
    if (levelsContainer) HoldStageTemplates();
    if (auto* assets = engine().Find<engine::AssetLibrary>()) assets->UnloadUnused();
}

void Generator::EnableStage(int currentStepNumber) {
    if (currentStepNumber < 0 || currentStepNumber >= static_cast<int>(generatedStages.size()))
        return;
    // Visits every stage, so the previous one is switched off in the same pass. Stages that no
    // longer exist are skipped.
    for (size_t i = 0; i < generatedStages.size(); ++i)
        if (Stage* stage = generatedStages[i].Get())
            stage->gameObject().SetActive(static_cast<int>(i) == currentStepNumber);
}

void Generator::Reborn(int stageIndex) {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(generatedStages.size()))
        throw std::out_of_range("Generator::Reborn: no stage at that index");
    Stage* old = generatedStages[stageIndex].Get();
    if (!old) throw std::logic_error("Generator::Reborn: the stage is gone");
    // Name and position are copied out before the old stage is ended, because the new one is made
    // from them.
    const std::string name = old->gameObject().Name();
    const glm::vec3 position = old->transform().Position();
    EndStage(old);
    // Reusing the slot keeps the index valid for the next EnableStage or Reborn.
    generatedStages[stageIndex] = CreateStage(name, position);
}

}  // namespace Gameplay
