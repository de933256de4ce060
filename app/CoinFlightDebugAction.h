#pragma once
// A tester's action in the debug console, "FlyLevelReward": flies the current
// level's reward from the middle of the screen to the HUD's coin counter,
// crediting the player's coins share by share as the coins arrive, so the
// counter's bump and tick can be watched before any window pays a reward.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

class CoinFlightDebugAction {
public:
    static constexpr std::string_view kAction = "FlyLevelReward";

    static void AddTo(engine::Engine& engine);
};

}  // namespace app
