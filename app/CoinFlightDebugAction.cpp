/*
 * Registers a console action whose click pays out the level's reward as flying coins. Registration
 * only stores a callback, so the scene is looked up afresh on every click. The spawner found there
 * leads to its scene's container, which supplies the reward and the player's progress.
 */
#include "app/CoinFlightDebugAction.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "gameplay/levels/ILevelInformator.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "ui/screens/game/CoinsUiSpawner.h"

namespace app {
namespace {

// A tester's click must not take the game down: what is missing is logged and the click ignored.
void Fly(engine::Engine& engine) {
    auto* spawner = engine.scenes().FindObjectOfType<UI::CoinsUiSpawner>();
    // Without a spawner the lookup is skipped, so both a missing spawner and a missing container
    // end in the error below.
    engine::di::Container* container =
        spawner ? engine.Get<engine::di::DiSystem>().FindSceneContainer(spawner->scene()) : nullptr;
    if (!container) {
        engine::Log::Error("Debug action {}: no coin flight on screen",
                           CoinFlightDebugAction::kAction);
        return;
    }
    try {
        const int reward = container->Resolve<Gameplay::ILevelInformator>().Reward();
        auto& progress = container->Resolve<Gameplay::PlayerProgressContainer>();
        // Progress is held by reference and must outlive the last share. Each share is saved as it
        // is credited, not once at the end.
        spawner->SpawnCoins(reward, [&progress](int share) {
            progress.Progress().AddCoins(share);
            progress.Save();
        });
        engine::Log::Info("Debug action {}: {}", CoinFlightDebugAction::kAction, reward);
    } catch (const std::exception& e) {
        engine::Log::Error("Debug action {}: {}", CoinFlightDebugAction::kAction, e.what());
    }
}

}  // namespace

void CoinFlightDebugAction::AddTo(engine::Engine& engine) {
    auto& console = engine.Get<sdk::DebugConsole>();
    // Calling AddTo again adds no second entry.
    if (!console.HasAction(kAction))
        console.AddAction(std::string(kAction), [&engine] { Fly(engine); });
}

}  // namespace app
