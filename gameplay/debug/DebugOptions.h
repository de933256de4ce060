#pragma once
// The game's actions in the debug console, for testers: jump through stages
// and levels, show the aim spheres, reset the player's data. Each forwards to
// the live level controller; with none alive it logs and does nothing.
//
//   DebugOptions::Current().AddTo(engine.Get<sdk::DebugConsole>());
//   console.Run("WinStage");
#include <array>
#include <string_view>

namespace sdk {
class DebugConsole;
}

namespace Gameplay {

class DebugOptions {
public:
    static constexpr std::array<std::string_view, 5> kActions = {
        "ToggleAimSpheres", "DeletePrefs", "WinLevel", "WinStage", "LoseStage"};

    // The one instance, made on first use.
    static DebugOptions& Current();

    // Lists the five actions in the console; those already there are left alone.
    void AddTo(sdk::DebugConsole& console);

    void ToggleAimSpheres();
    // Deletes every preference, writes a fresh progress record, then quits.
    void DeletePrefs();
    void WinLevel();
    void WinStage();
    void LoseStage();

private:
    DebugOptions() = default;
};

}  // namespace Gameplay
