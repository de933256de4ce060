#pragma once
// The testers' window actions in the debug console: "ShowAppUpdate" opens
// the app-update window modally over whatever is open, as the start does for
// an outdated version, so the window and its store-page button can be tried
// with any version; "ShowGameScreen" opens the game screen window, which
// nothing in the game opens, in place of the window in front.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

class ServiceWindowsDebugActions {
public:
    static constexpr std::string_view kShowAppUpdate = "ShowAppUpdate";
    static constexpr std::string_view kShowGameScreen = "ShowGameScreen";

    // An action finds the Ui scene's windows when it runs; without them it is logged and ignored.
    static void AddTo(engine::Engine& engine);
};

}  // namespace app
