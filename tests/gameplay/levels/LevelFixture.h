#pragma once
// A small game scene for level tests: stage templates of a few bare cups
// (no launcher), authored levels of 1, 3 and 8 stages and a random pool, a
// generator at a spawn point and a level controller, composed by a
// container the way the game scene is.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContainerResources.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/Generator.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "tests/support/TempFolder.h"

namespace levels_test {

// Stage templates: name and number of cups.
inline const std::vector<std::pair<std::string, int>> kStages = {
    {"Stages/A", 2}, {"Stages/B", 1}, {"Stages/C", 3}, {"Stages/D", 1}, {"Stages/E", 2}};

// Authored levels: 0 has one stage, 1 has three, 2 has eight (paths may repeat).
inline const std::vector<std::vector<std::string>> kLevels = {
    {"Stages/A"},
    {"Stages/A", "Stages/C", "Stages/B"},
    {"Stages/A", "Stages/B", "Stages/C", "Stages/D", "Stages/E", "Stages/A", "Stages/B",
     "Stages/C"}};

inline const glm::vec3 kSpawn{4.0f, 0.5f, -2.0f};

class LevelFixture {
public:
    LevelFixture() { WriteContent(); }
    ~LevelFixture() { game.Shutdown(); }

    // Builds the scene; its first frame (Step) creates the first level.
    // Without the controller the generator is left to the test.
    void Build(bool withController = true) {
        assets.SetRoot(folder.path() / "assets");
        scene = &game.scenes().CreateScene("Game");
        container = std::make_unique<engine::di::Container>(nullptr, scene);
        container->Bind<engine::Preferences>().FromInstance(*prefs);
        container->Bind<Gameplay::PlayerProgressContainer>().AsSingle();
        Gameplay::BindFactories(*container);
        container->Build();
        engine::Scene::BuildScope hold(*scene);
        engine::GameObject& spawn = scene->CreateObject("SpawnPoint");
        spawn.transform().SetPosition(kSpawn);
        engine::GameObject& generatorObject = scene->CreateObject("Generator");
        generator = &generatorObject.AddComponent<Gameplay::Generator>();
        generator->levelsContainer = assets.Load<Gameplay::LevelsContainer>("Levels/Levels");
        generator->stageSpawnPositionTransform = spawn.transform();
        if (withController) {
            controller =
                &scene->CreateObject("LevelController").AddComponent<Gameplay::LevelController>();
            controller->generator = generator;
        }
        container->InjectScene(*scene);
    }

    Gameplay::PlayerProgressContainer& Progress() {
        return container->Resolve<Gameplay::PlayerProgressContainer>();
    }
    Gameplay::PlayerProgress& Record() { return Progress().Progress(); }

    // Lands the ball in every cup still on the stage, as the cups report it.
    static void LandAllCups(Gameplay::Stage& stage) {
        for (const auto& cup : stage.stageCups)
            if (cup) cup->OnHitCupTriggerHandler(cup->gameObject());
    }
    static constexpr float kFrame = 1.0f / 60;
    // Steps frames of 1/60 s until `done` holds, for at most `seconds`; whether it did.
    template <class Done>
    bool StepUntil(Done&& done, float seconds = 5.0f) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            game.Step(kFrame);
        }
        return done();
    }
    // Plays the active stage to its completion and the pause after it.
    void CompleteActiveStage() {
        const int next = controller->ActiveStage() + 1;
        LandAllCups(controller->CurrentStage());
        StepUntil([&] { return controller->ActiveStage() == next; });
    }
    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const auto& stage : generator->GeneratedStages())
            names.push_back(stage ? stage->gameObject().Name() : "(gone)");
        return names;
    }
    std::vector<bool> ActiveStages() const {
        std::vector<bool> active;
        for (const auto& stage : generator->GeneratedStages())
            active.push_back(stage && stage->gameObject().ActiveSelf());
        return active;
    }
    // What a new run of the program would find in the store.
    std::string StoredProgress() const {
        return engine::Preferences(folder.path() / "data").GetString("Progress");
    }

    testing_support::TempFolder folder;
    engine::Engine game;
    engine::AssetLibrary& assets = game.Get<engine::AssetLibrary>();
    engine::ContainerResources resources{assets};
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::di::Container> container;
    engine::Scene* scene = nullptr;
    Gameplay::Generator* generator = nullptr;
    Gameplay::LevelController* controller = nullptr;

private:
    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.path() / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        testing_support::WriteText(file, text);
    }
    static std::string Quoted(const std::vector<std::string>& paths) {
        std::string out;
        for (const auto& p : paths) out += (out.empty() ? "\"" : ", \"") + p + "\"";
        return "[" + out + "]";
    }
    void WriteContent() {
        std::filesystem::create_directories(folder.path() / "data");
        prefs = std::make_unique<engine::Preferences>(folder.path() / "data");
        Gameplay::RegisterComponents(assets.Components());
        for (const auto& [path, cups] : kStages) {
            std::string refs, children;
            for (int i = 0; i < cups; ++i) {
                const std::string name = "Cup" + std::to_string(i);
                refs += (i ? ", " : "") + std::string(R"({"ref": ")") + name + "\"}";
                children +=
                    (i ? ", " : "") + std::string(R"({"name": ")") + name +
                    R"(", "transform": {"position": [)" + std::to_string(i) +
                    R"(, 0, 0]}, "components": [{"type": "Cup", "fields": {"rootObject": {"ref": ")" +
                    name + "\"}}}]}";
            }
            Write(
                path,
                R"({"name": "Stage", "components": [{"type": "Stage", "fields": {"stageCups": [)" +
                    refs + "]}}], \"children\": [" + children + "]}");
        }
        Write("Stages/Unused", R"({"name": "Stage", "components": [{"type": "Stage"}]})");
        std::vector<std::string> levelPaths;
        for (size_t i = 0; i < kLevels.size(); ++i) {
            const std::string path = "Levels/L" + std::to_string(i);
            Write(path, R"({"stagesPath": )" + Quoted(kLevels[i]) + "}");
            levelPaths.push_back(path);
        }
        std::vector<std::string> pool;
        for (const auto& [path, cups] : kStages) pool.push_back(path);
        Write("Levels/Levels",
              R"({"levels": )" + Quoted(levelPaths) + R"(, "allStagesPath": )" + Quoted(pool) +
                  R"(, "randomLevelsInfo": {"MinStagesCount": 3, "MaxStagesCount": 5}})");
    }
};

}  // namespace levels_test
