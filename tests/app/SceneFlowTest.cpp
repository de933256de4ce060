// The scene flow on code-built scenes: the loader's held-back activation, and
// the initers carrying a run from the splash through Loading to Game and Ui.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoadingSceneIniter.h"
#include "app/LoadingSceneInstaller.h"
#include "app/SceneLoader.h"
#include "app/SplashSceneInstaller.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"

using Core::Scenes::LoadingSceneIniter;
using Core::Scenes::SceneLoader;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its Awake calls, which shows whether a scene's objects were woken on activation, and that
// it happened just once.
struct Awakes : engine::Component {
    int count = 0;
    void Awake() override { ++count; }
};

// Something the Game scene binds and the Ui scene's container must see.
struct LevelMarker {};

// Installed only in the Game scene, so a container elsewhere can resolve LevelMarker only by way
// of Game's.
class Binds final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& c) override { c.Bind<LevelMarker>().AsSingle(); }
};

// Binds the loader for the whole project and not for one scene, since the flow test replaces its
// scenes while the run goes on.
class ProjectLoader final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& c) override { c.Bind<SceneLoader>().AsSingle(); }
};

class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() {
        engine.Get<engine::di::DiSystem>().AddProjectInstaller<ProjectLoader>();
        token = LoadingSceneIniter::OnUISceneLoadedEvent.Subscribe([this] {
            ++uiAnnounced;
            uiActiveWhenAnnounced = engine.scenes().GetSceneByName("Ui") != nullptr;
        });
    }
    // The event is static and outlives the fixture. A handler left on it would keep a dangling
    // this, and would raise the count of 1 that LoadingSceneIniterTest expects when both run in
    // one process.
    ~SceneFlowTest() override {
        LoadingSceneIniter::OnUISceneLoadedEvent.Unsubscribe(token);
        engine.Shutdown();
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (engine::Scene* s : engine.scenes().LoadedScenes()) names.push_back(s->Name());
        return names;
    }
    // Registers only a recipe: the object "o" with its Awake counter comes into being when a test
    // loads the scene.
    void RegisterEmpty(const char* name) {
        engine.scenes().Register(
            name, [](engine::Scene& s) { s.CreateObject("o").AddComponent<Awakes>(); });
    }

    // Mutable so that the const Loaded() can ask it for its scenes.
    mutable engine::Engine engine;
    engine::EventToken token;
    int uiAnnounced = 0;
    // Starts as true so that the check for false also fails if the event is never raised.
    bool uiActiveWhenAnnounced = true;
};

TEST_F(SceneFlowTest, AnAsyncLoadCompletesOnceReleasedAndTheSceneActivatesTheFrameAfter) {
    RegisterEmpty("A");
    SceneLoader loader;
    bool done = false;
    loader.LoadSceneAsync("A", engine::LoadSceneMode::Additive).Then([&] { done = true; });
    EXPECT_FALSE(done);
    engine.Step(kFrame);  // built, held at 0.9; the loader sees it and lets it go
    EXPECT_TRUE(done);
    EXPECT_TRUE(Loaded().empty()) << "completed before the activated scene ran";
    engine.Step(kFrame);
    // Completion and activation are a frame apart: the task was done after the first step, the
    // scene is in the list only after the second.
    EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
    EXPECT_EQ(engine.scenes().GetSceneByName("A")->FindObject("o")->GetComponent<Awakes>()->count,
              1);
}

TEST_F(SceneFlowTest, AnAsyncLoadWaitsBehindAHeldLoadPollingEachFrame) {
    RegisterEmpty("Held");
    RegisterEmpty("A");
    // This load bypasses SceneLoader, so nothing releases it until the test sets the flag itself,
    // and it stays ahead of A in the queue.
    auto held = engine.scenes().LoadSceneAsync("Held", engine::LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    SceneLoader loader;
    bool done = false;
    loader.LoadSceneAsync("A", engine::LoadSceneMode::Additive).Then([&] { done = true; });
    // Five frames are far more than the single one a free load needs, so a task still pending here
    // is waiting for Held.
    engine.StepFrames(5, kFrame);
    EXPECT_FALSE(done);
    held->allowSceneActivation = true;
    engine.Step(kFrame);  // Held activates, A is built and released
    EXPECT_TRUE(done);
    engine.Step(kFrame);
    // The scenes are listed in the order they were activated, with Held first although both were
    // requested before the first frame.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Held", "A"}));
}

TEST_F(SceneFlowTest, ASceneThatIsNotInTheBuildFailsTheTask) {
    SceneLoader loader;
    std::string error;
    // No frame is stepped in this test, so the failure has to reach the second handler before this
    // statement ends.
    loader.LoadSceneAsync("Nowhere", engine::LoadSceneMode::Single)
        .Then([] {},
              [&](std::exception_ptr e) {
                  try {
                      // An exception_ptr cannot be read directly; throwing it again is the way to
                      // get at its message.
                      std::rethrow_exception(e);
                  } catch (const std::exception& x) {
                      error = x.what();
                  }
              });
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}

TEST_F(SceneFlowTest, TheSplashLeadsThroughLoadingToGameAndThenUiBesideIt) {
    engine.scenes().Register("Splash", [](engine::Scene& s) {
        s.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::SplashSceneInstaller>();
    });
    engine.scenes().Register("Loading", [](engine::Scene& s) {
        s.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::LoadingSceneInstaller>();
    });
    engine.scenes().Register("Game", [](engine::Scene& s) {
        s.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Binds>();
    });
    // Ui has no installer of its own and names Game as its parent, so Game must be loaded by the
    // time this context looks for it.
    engine.scenes().Register("Ui", [](engine::Scene& s) {
        s.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .SetParentSceneName("Game");
    });
    engine.scenes().LoadScene("Splash");
    std::vector<std::vector<std::string>> seen;
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step(kFrame);
        // Only changes are recorded, so the result does not depend on how many frames each stage
        // lasts. With {"Game"} held for two frames, for example, it still appears once.
        if (seen.empty() || seen.back() != Loaded()) seen.push_back(Loaded());
    }
    // Splash is missing because Loading has already replaced it when the first step ends. Game in
    // turn replaces Loading, while Ui is added next to Game.
    const std::vector<std::vector<std::string>> expected = {{"Loading"}, {"Game"}, {"Game", "Ui"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(uiAnnounced, 1);
    EXPECT_FALSE(uiActiveWhenAnnounced) << "announced when released, before it activates";

    auto& di = engine.Get<engine::di::DiSystem>();
    engine::di::Container* ui = di.FindSceneContainer(*engine.scenes().GetSceneByName("Ui"));
    ASSERT_NE(ui, nullptr);
    // Resolve succeeds only through the parent link, because the marker was bound in Game's
    // container and not in Ui's.
    EXPECT_NO_THROW(ui->Resolve<LevelMarker>());
}

TEST(LoadingSceneIniterTest, TheUiEventStartsWithOneEmptyHandler) {
    EXPECT_EQ(LoadingSceneIniter::OnUISceneLoadedEvent.Count(), 1u);
    EXPECT_NO_THROW(LoadingSceneIniter::OnUISceneLoadedEvent());
}

}  // namespace
