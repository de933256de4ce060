// The start as the program composes it: the update check that decides which
// windows the Ui scene opens first, and a composition that cannot be built.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameScene.h"
#include "app/UiScene.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/di/Inject.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContext.h"
#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// Output and errors are kept apart because a played run is judged by the state printed to out, and
// a failed start by the message in err.
struct RunResult {
    int status;
    std::string out, err;
};

// Runs the whole application in this process on a script and collects what it prints. The script
// and the saved data both live in the given folder, so a new folder means a run with no earlier
// progress. An empty composer leaves the program's composition as it is.
RunResult RunScript(const TempFolder& dir, const std::string& script, std::vector<std::string> args,
                    const app::Application::Composer& compose = {}) {
    testing_support::WriteText(dir.path() / "run.txt", script);
    // The fixed options go in front, so those passed by a test come after them.
    args.insert(args.begin(), {"--headless", "--data-dir", (dir.path() / "data").string(),
                               "--script", (dir.path() / "run.txt").string()});
    // The argument list must be complete before the views over it are made, since they point into
    // these strings and a later insertion could leave them dangling.
    args = testing_support::WithOfflineServices(std::move(args));
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status =
        app::Application::Run(views, out, err, std::chrono::steady_clock::now(), compose);
    return {status, out.str(), err.str()};
}

TEST(StartCompositionTest, ANewerRequiredVersionOpensTheUpdateWindowOverTheMainScreen) {
    const struct {
        const char* required;
        nlohmann::json windows;
    } cases[] = {
        {"99.0", {"MainScreenWindowController", "AppUpdateWindowController"}},
        {"0.0.1", {"MainScreenWindowController"}},
        // A version that cannot be read leaves the game playable.
        {"latest", {"MainScreenWindowController"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.required);
        // Each case has its own server, which lives until the end of the round and so outlasts the
        // run that asks it for the config.
        testing_support::LoopbackHttpServer server;
        const nlohmann::json answer = {{"minimal_app_version", c.required}};
        // The answer is captured by value, so the handler has its own copy to send whenever the
        // request arrives.
        server.routes().Get("/config.json",
                            [answer](const httplib::Request&, httplib::Response& res) {
                                res.set_content(answer.dump(), "application/json");
                            });
        const TempFolder dir;
        const RunResult r =
            RunScript(dir, "state\nquit\n",
                      {"--network", "online", "--remote-config", server.Url("/config.json")});
        // Stops here when the start failed, because there would be no state line to parse and the
        // error text would be lost behind a parse exception.
        ASSERT_EQ(r.status, 0) << r.err;
        // The script asks for the state first, so its answer is the first line of the output.
        // Anything printed after that is cut off before parsing.
        const nlohmann::json state = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
        EXPECT_EQ(state["Windows"], c.windows);
    }
}

// What a test-only installer asks for and no installer binds.
struct UnboundService {};
// The Inject alias lists what the container has to resolve for the constructor. As UnboundService
// is bound nowhere, building this type has to fail.
struct NeedsUnboundService {
    using Inject = engine::di::Inject<UnboundService&>;
    explicit NeedsUnboundService(UnboundService&) {}
};
// NonLazy has the container build the type while it starts up. With a lazy binding nothing would
// ever ask for it, and the missing service would go unnoticed.
class BrokenInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<NeedsUnboundService>().AsSingle().NonLazy();
    }
};

// The same installer is tried in the project container and in a scene container. In both places
// the start must end with status 2 and print nothing to out, so the script's state command was
// never answered.
TEST(StartCompositionTest, ATypeNoInstallerBindsStopsTheStartNamingBothTypes) {
    const struct {
        const char* where;
        app::Application::Composer compose;
    } cases[] = {
        {"project",
         [](engine::Engine& engine) {
             engine.Get<engine::di::DiSystem>().AddProjectInstaller<BrokenInstaller>();
         }},
        // The Ui scene, loaded beside Game once the start is well under way.
        {"scene",
         [](engine::Engine& engine) {
             engine.scenes().Register(app::UiScene::kName, [](engine::Scene& scene) {
                 auto& context =
                     scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
                 // With Game as its parent, the context sits in the same place as the real one,
                 // and the service is missing from the parent as well.
                 context.SetParentSceneName(app::GameScene::kName);
                 context.AddInstaller<BrokenInstaller>();
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const TempFolder dir;
        const RunResult r = RunScript(dir, "state\nquit\n", {}, c.compose);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "") << "nothing played";
        // A search that may only match at position 0, which makes it a test for the prefix.
        EXPECT_EQ(r.err.rfind("cuptoss: ", 0), 0u) << r.err;
        // Matched from the bare type name without an opening quote, because the message may put a
        // namespace in front of it.
        EXPECT_NE(r.err.find("NeedsUnboundService' asks for"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("UnboundService', which is not bound"), std::string::npos) << r.err;
    }
}

}  // namespace
