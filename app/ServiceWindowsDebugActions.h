#pragma once
// The testers' action "ShowAppUpdate" in the debug console: it opens the
// app-update window modally over whatever is open, as the start does for an
// outdated version, so the window and its store-page button can be tried
// with any version.
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

class ServiceWindowsDebugActions {
public:
    static constexpr std::string_view kShowAppUpdate = "ShowAppUpdate";

    // The action finds the Ui scene's windows when it runs; without them it is logged and ignored.
    static void AddTo(engine::Engine& engine);
};

}  // namespace app
