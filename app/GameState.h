#pragma once
// The game's state as one JSON line, for scripted runs and tests: the loaded
// scenes, the level flow's values, the coins, the cups left on the active
// stage, the time scale, whether the splash overlay is up, whether an ad can
// be offered, the analytics session's number, the stack of open windows
// (controller class names, bottom to top), the last web address opened, the
// worn skin ("Skin") and the wallet's coins and keys ("Wallet").
// Values that do not exist yet are null.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class GameState {
public:
    static std::string Line(engine::Engine& engine);
    // The open windows' controller class names, bottom to top; empty before
    // the windows' scene is in.
    static std::vector<std::string> OpenWindows(engine::Engine& engine);
};

}  // namespace app
