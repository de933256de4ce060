/*
 * Checks how scene containers chain to one another and to the project container, in which order
 * they are torn down, and how a SceneContext builds and injects one when its scene loads. The
 * fixture adds a project installer first; each test then feeds the game and UI installers either
 * to BuildSceneContainer directly or to SceneContext components. Disposable services append to the
 * shared Log(), so teardown order is checked as an exact list of strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fixtures.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"

using namespace ditest;
using engine::di::Container;
using ::testing::ElementsAre;

namespace {

struct ProjectService {};
struct GameService {};
struct UiService {
    using Inject = di::Inject<GameService&, ProjectService&>;
    // Holding references instead of copies lets a test compare addresses and so tell which
    // container's instance was injected.
    UiService(GameService& g, ProjectService& p) : game(g), project(p) {}
    GameService& game;
    ProjectService& project;
};
// Needs a service that only the game installer binds, so a container without the game container
// above it cannot build this.
struct SiblingService {
    using Inject = di::Inject<GameService&>;
    explicit SiblingService(GameService&) {}
};

// Records when its container tears it down.
template <class Tag>
struct Teardown : di::IDisposable {
    // Writes the tag's name without its namespace: Teardown<UiTag> logs "UiTag".
    void Dispose() override { Log().push_back(TypeName()); }
    static std::string TypeName() { return di::detail::SimpleName(di::TypeName<Tag>()); }
};
struct GameTag {};
struct UiTag {};

// Installs whatever the test hands it.
struct Bindings : di::Installer {
    // The parameter hides the member of the same name, so std::move takes from the parameter and
    // fills the member.
    explicit Bindings(std::function<void(Container&)> fn) : fn(std::move(fn)) {}
    void InstallBindings(Container& c) override { fn(c); }
    std::function<void(Container&)> fn;
};

class SceneContainersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entries left by an earlier test would break the exact list checks.
        Log().clear();
        di.AddProjectInstaller<Bindings>([](Container& c) { c.Bind<ProjectService>().AsSingle(); });
    }
    Engine engine;
    // Members are built in declaration order, so the engine must stay declared above this line.
    di::DiSystem& di = engine.Get<di::DiSystem>();
    Bindings gameBindings{[](Container& c) {
        c.Bind<GameService>().AsSingle();
        // No test resolves this binding, yet its Dispose is expected to run when the container
        // goes.
        c.BindInterfacesTo<Teardown<GameTag>>().AsSingle();
    }};
    Bindings uiBindings{[](Container& c) {
        c.Bind<UiService>().AsSingle();
        c.BindInterfacesTo<Teardown<UiTag>>().AsSingle();
    }};
};

TEST_F(SceneContainersTest, UiSceneSeesTheGameSceneAndTheProjectButASiblingSeesOnlyTheProject) {
    Scene& game = engine.scenes().CreateScene("Game");
    Scene& ui = engine.scenes().CreateScene("Ui");
    Scene& other = engine.scenes().CreateScene("Other");
    Container& gameContainer = di.BuildSceneContainer(game, {&gameBindings});
    // The third argument makes the game container the parent. UiService can be built only because
    // its GameService request passes up this link.
    Container& uiContainer = di.BuildSceneContainer(ui, {&uiBindings}, &gameContainer);

    UiService& service = uiContainer.Resolve<UiService>();
    // Equal addresses show that the child uses the parent's single instance and did not make a
    // second one.
    EXPECT_EQ(&service.game, &gameContainer.Resolve<GameService>());
    EXPECT_EQ(&service.project, &di.Project().Resolve<ProjectService>());

    Bindings siblingBindings{[](Container& c) { c.Bind<SiblingService>().AsSingle(); }};
    try {
        // With no parent given, the lookup reaches only the project container. The failure comes
        // from the build itself: nothing here resolves SiblingService.
        di.BuildSceneContainer(other, {&siblingBindings});
        FAIL() << "a sibling scene resolved another scene's binding";
    } catch (const di::CompositionError& e) {
        EXPECT_STREQ(e.what(),
                     "'(anonymous namespace)::SiblingService' asks for "
                     "'(anonymous namespace)::GameService', which is not bound");
    }
    // A failed build must not leave a container registered for the scene.
    EXPECT_EQ(di.FindSceneContainer(other), nullptr);
}

TEST_F(SceneContainersTest, UnloadingTheGameSceneTearsDownTheUiContainerFirst) {
    Scene& game = engine.scenes().CreateScene("Game");
    Scene& ui = engine.scenes().CreateScene("Ui");
    di.BuildSceneContainer(ui, {&uiBindings}, &di.BuildSceneContainer(game, {&gameBindings}));
    engine.scenes().UnloadScene(game);
    // The child goes first because its services may hold references into the parent, as UiService
    // does.
    EXPECT_THAT(Log(), ElementsAre("UiTag", "GameTag"));
    EXPECT_EQ(di.FindSceneContainer(ui), nullptr);
    // This scene outlived its container. Unloading it now must not dispose anything a second time,
    // so the log stays at two entries.
    engine.scenes().UnloadScene(ui);
    EXPECT_EQ(Log().size(), 2u);
}

// Scene components with Construct, found in the scene by the container.
struct Hud : Component, di::Injectable<Hud> {
    GameService* game = nullptr;
    int constructs = 0;
    bool injectedBeforeAwake = false;
    void Construct(GameService& g) {
        game = &g;
        ++constructs;
    }
    // The pointer is null until Construct runs, so the flag tells which of the two calls came
    // first.
    void Awake() override { injectedBeforeAwake = game != nullptr; }
};
struct UiStarter : Component, di::Injectable<UiStarter> {
    UiService* ui = nullptr;
    void Construct(UiService& s) { ui = &s; }
};

TEST_F(SceneContainersTest, SceneContextsBuildTheirContainersAndInjectTheirScenesOnLoad) {
    engine.scenes().Register("Game", [&](Scene& s) {
        s.CreateObject("Context").AddComponent<di::SceneContext>().AddInstaller<Bindings>(
            gameBindings.fn);
        s.CreateObject("Hud").AddComponent<Hud>();
        GameObject& hidden = s.CreateObject("Hidden");
        // The inactive parent holds back Awake on the child created below, which still has to be
        // injected on load.
        hidden.SetActive(false);
        s.CreateObject("HiddenHud", &hidden.transform()).AddComponent<Hud>();
    });
    engine.scenes().Register("Ui", [&](Scene& s) {
        auto& context = s.CreateObject("Context").AddComponent<di::SceneContext>();
        context.AddInstaller<Bindings>(uiBindings.fn);
        context.SetParentSceneName("Game");
        s.CreateObject("Starter").AddComponent<UiStarter>();
    });
    engine.scenes().LoadScene("Game");
    engine.Step(0.02f);
    // An additive load keeps Game in place; its container is the parent that this scene's context
    // asks for by name.
    engine.scenes().LoadSceneAsync("Ui", LoadSceneMode::Additive);
    engine.Step(0.02f);

    Scene& game = *engine.scenes().GetSceneByName("Game");
    // Passing true includes inactive objects; otherwise the hidden Hud would be missing from the
    // count.
    const std::vector<Hud*> huds = game.FindObjectsOfType<Hud>(true);
    ASSERT_EQ(huds.size(), 2u);
    for (Hud* hud : huds) {
        EXPECT_EQ(hud->game, &di.FindSceneContainer(game)->Resolve<GameService>());
        EXPECT_EQ(hud->constructs, 1);
    }
    EXPECT_TRUE(huds[0]->injectedBeforeAwake);
    Hud& hud = *huds[1];
    // Awake runs on the hidden Hud only now, long after its injection.
    hud.transform().Parent()->gameObject().SetActive(true);
    EXPECT_TRUE(hud.injectedBeforeAwake);

    Scene& ui = *engine.scenes().GetSceneByName("Ui");
    UiStarter& starter = *ui.FindObjectsOfType<UiStarter>().front();
    ASSERT_NE(starter.ui, nullptr);
    EXPECT_EQ(&starter.ui->game, hud.game);

    // A single load of Game replaces both scenes; the Ui container goes first.
    engine.scenes().LoadScene("Game");
    engine.Step(0.02f);
    EXPECT_THAT(Log(), ElementsAre("UiTag", "GameTag"));
}

TEST_F(SceneContainersTest, ASceneContextWhoseParentSceneIsNotLoadedFails) {
    Scene& ui = engine.scenes().CreateScene("Ui");
    GameObject& root = ui.CreateObject("Context");
    // Deactivating first delays the context's container build until SetActive(true), which lies
    // inside the try block.
    root.SetActive(false);
    root.AddComponent<di::SceneContext>().SetParentSceneName("Game");
    try {
        root.SetActive(true);
        FAIL() << "built without its parent scene";
    } catch (const di::CompositionError& e) {
        EXPECT_STREQ(e.what(), "The scene 'Ui' needs the container of 'Game', which is not loaded");
    }
}

// A project service that reaches a project object while it is disposed, as
// an application controller saving at shutdown would.
struct Relay : Component {};
struct Keeper : di::IDisposable {
    using Inject = di::Inject<Ref<Relay>>;
    explicit Keeper(Ref<Relay> r) : relay(r) {}
    // A Ref turns false once its target is destroyed, so the text records whether the object
    // outlived this call.
    void Dispose() override { Log().push_back(relay ? "relay alive" : "relay gone"); }
    Ref<Relay> relay;
};

TEST_F(SceneContainersTest, ProjectContainerObjectsSurviveLoadsAndOutliveItsDisposal) {
    {
        // An engine apart from the fixture's, so that it can be shut down and destroyed in the
        // middle of the test.
        Engine local;
        auto& system = local.Get<di::DiSystem>();
        system.AddProjectInstaller<Bindings>([](Container& c) {
            c.Bind<Relay>().FromNewComponentOnNewGameObject().AsSingle();
            c.BindInterfacesTo<Keeper>().AsSingle();
        });
        Relay& relay = system.Project().Resolve<Relay>();
        EXPECT_EQ(&relay.scene(), &local.scenes().PersistentScene());
        local.scenes().CreateScene("Game");
        local.Shutdown();
        EXPECT_THAT(Log(), ElementsAre("relay alive"));
    }
    // The engine's destructor has run since the explicit Shutdown and must not dispose the service
    // again.
    EXPECT_EQ(Log().size(), 1u);
}

}  // namespace
