#pragma once
// Testers' actions in the debug console that show an ad through the ads
// facade, before any window does: "ShowInterstitial" and "ShowRewarded". The
// outcome is logged ("Debug action ShowRewarded: true"); a scripted run can
// tap the ad's close button by name meanwhile.
#include <array>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

class AdsDebugActions {
public:
    static constexpr std::array<std::string_view, 2> kActions = {"ShowInterstitial",
                                                                 "ShowRewarded"};
    // The placement the interstitial action names.
    static constexpr const char* kPlacement = "debug_console";

    // Adds both actions to the engine's console; each finds the facade in the
    // project-wide container when it runs.
    static void AddTo(engine::Engine& engine);
};

}  // namespace app
