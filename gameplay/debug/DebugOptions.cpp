/*
 * Turns console entries into calls on the running level controller. AddTo pairs each name in
 * kActions with a method, and each method goes through WithController, so the lookup, the logging
 * and the catching of errors sit in one place. The object holds no game state.
 */
#include "gameplay/debug/DebugOptions.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gameplay/levels/LevelController.h"
#include "sdk/debugconsole/DebugConsole.h"

namespace Gameplay {
namespace {

// A tester's click must not take the game down: a missing controller or a
// stage asked for after the last one is logged and ignored.
template <class Fn>
void WithController(std::string_view action, Fn&& fn) {
    // Looked up on every action and not kept, since the controller may have changed between two
    // clicks.
    LevelController* controller = LevelController::Instance.Get();
    if (!controller) {
        engine::Log::Error("Debug action {}: no level controller is running", action);
        return;
    }
    // Stops exceptions derived from std::exception; anything else thrown still reaches the caller.
    try {
        fn(*controller);
    } catch (const std::exception& e) {
        engine::Log::Error("Debug action {} failed: {}", action, e.what());
    }
}

}  // namespace

// The static lives until the program exits, so the `this` captured by the console actions stays
// valid.
DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

void DebugOptions::AddTo(sdk::DebugConsole& console) {
    using Method = void (DebugOptions::*)();
    // Must keep the order and length of kActions: the loop pairs them by index, so entry 1 is
    // DeletePrefs in both.
    const Method methods[] = {&DebugOptions::ToggleAimSpheres, &DebugOptions::DeletePrefs,
                              &DebugOptions::WinLevel, &DebugOptions::WinStage,
                              &DebugOptions::LoseStage};
    for (size_t i = 0; i < kActions.size(); ++i)
        if (!console.HasAction(kActions[i]))
            console.AddAction(std::string(kActions[i]),
                              [this, method = methods[i]] { (this->*method)(); });
}

void DebugOptions::ToggleAimSpheres() {
    WithController("ToggleAimSpheres", [](LevelController& c) { c.ToggleAimSpheres(); });
}

void DebugOptions::DeletePrefs() {
    // Set only after ClearProgress returns, so a missing controller or a throw leaves the game
    // running.
    bool cleared = false;
    WithController("DeletePrefs", [&](LevelController& c) {
        c.ClearProgress();
        cleared = true;
    });
    if (cleared && engine::Engine::HasCurrent()) engine::Engine::Current().Quit();
}

void DebugOptions::WinLevel() {
    WithController("WinLevel", [](LevelController& c) { c.WinCurrentLevel(); });
}

void DebugOptions::WinStage() {
    WithController("WinStage", [](LevelController& c) { c.WinCurrentStage(); });
}

void DebugOptions::LoseStage() {
    WithController("LoseStage", [](LevelController& c) { c.LoseCurrentStage(); });
}

}  // namespace Gameplay
