/*
 * Checks when a container makes, initializes, ticks, disposes and frees its instances. Most of the
 * bound types write a line such as make 1 or dispose 3 into the shared Log, and the tests compare
 * the resulting sequence with the expected one. Build first makes the non-lazy and enrolled
 * instances and then runs Initialize; disposal calls Dispose in reverse binding order and then
 * frees the instances. The last two tests drive this through the engine, where DiSystem ties a
 * container to a scene and Step runs the ticks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "engine/di/DiSystem.h"

using namespace ditest;
using engine::di::Container;
using ::testing::ElementsAre;

namespace {

template <int N>
struct Eager {
    Eager() { Log().push_back("make " + std::to_string(N)); }
};

// Its two interfaces enrol it when bound through BindInterfacesAndSelfTo, so Build makes it
// without NonLazy.
template <int N>
struct Life : di::IInitializable, di::IDisposable {
    Life() { Log().push_back("make " + std::to_string(N)); }
    ~Life() override { Log().push_back("free " + std::to_string(N)); }
    void Initialize() override { Log().push_back("init " + std::to_string(N)); }
    void Dispose() override { Log().push_back("dispose " + std::to_string(N)); }
};

// Asks for a service bound after it, so it is made out of binding order.
struct LifeNeedingThree : Life<2> {
    using Inject = di::Inject<Life<3>&>;
    // The parameter is unused; asking for it is what forces Life 3 to be made first.
    explicit LifeNeedingThree(Life<3>&) {}
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
};

TEST_F(LifecycleTest, BuildMakesNonLazyAndEnrolledInstancesInBindingOrderAndLeavesTheRest) {
    Container c;
    c.Bind<Eager<1>>().AsSingle().NonLazy();
    c.Bind<Eager<2>>().AsSingle();
    c.BindInterfacesAndSelfTo<Life<3>>().AsSingle();
    c.Bind<Eager<4>>().AsSingle().NonLazy();
    EXPECT_TRUE(Log().empty());
    c.Build();
    // Eager 2 is neither non-lazy nor enrolled, so it is not made. Initialize waits until 4 exists
    // as well, although 3 was made before it.
    EXPECT_THAT(Log(), ElementsAre("make 1", "make 3", "make 4", "init 3"));
}

TEST_F(LifecycleTest, InitializeRunsInBindingOrderDisposeInReverseAndInstancesAreFreedNewestFirst) {
    {
        Container c;
        c.BindInterfacesAndSelfTo<Life<1>>().AsSingle();
        c.BindInterfacesAndSelfTo<LifeNeedingThree>().AsSingle();
        c.BindInterfacesAndSelfTo<Life<3>>().AsSingle();
        c.Build();
        // Creation follows dependencies, giving 1, 3, 2, while Initialize keeps to binding order.
        // Freeing reverses creation, not binding, which gives 2, 3, 1 below.
        EXPECT_THAT(Log(), ElementsAre("make 1", "make 3", "make 2", "init 1", "init 2", "init 3"));
        Log().clear();
    }
    // 2 is freed before 3, which it was made from.
    EXPECT_THAT(Log(),
                ElementsAre("dispose 3", "dispose 2", "dispose 1", "free 2", "free 3", "free 1"));
}

TEST_F(LifecycleTest, AContainerIsDisposedAfterTheContainersMadeUnderIt) {
    Container parent;
    parent.BindInterfacesAndSelfTo<Life<1>>().AsSingle();
    parent.Build();
    Container child(&parent);
    child.BindInterfacesAndSelfTo<Life<2>>().AsSingle();
    child.Build();
    Log().clear();
    // The test does not dispose the child itself; the parent reaches it because the child was
    // constructed with it. The child is disposed and freed completely first, since its instances
    // may use those of the parent.
    parent.Dispose();
    EXPECT_THAT(Log(), ElementsAre("dispose 2", "free 2", "dispose 1", "free 1"));
    EXPECT_THROW(child.Resolve<Life<2>>(), di::CompositionError);
}

struct Window {
    virtual ~Window() = default;
    std::string name;
};
struct RestartWindow : Window {
    RestartWindow() { name = "restart"; }
};
struct VictoryWindow : Window {
    VictoryWindow() { name = "victory"; }
};
struct WindowRegistry {
    std::vector<std::string> registered;
};
// Made after the registry; sees it already filled by the hook.
struct Opener {
    using Inject = di::Inject<WindowRegistry&>;
    explicit Opener(WindowRegistry& r) : seen(r.registered) {}
    // A copy taken in the constructor, so it shows what the registry held at that moment and not
    // what was added later.
    std::vector<std::string> seen;
};

TEST_F(LifecycleTest, AfterCreationHookRunsOnceBeforeAnyoneGetsTheInstance) {
    int hookRuns = 0;
    Container c;
    c.Bind<RestartWindow>().AsSingle().NonLazy();
    c.Bind<VictoryWindow>().AsSingle().NonLazy();
    c.Bind<WindowRegistry>().AsSingle().OnInstantiated([&](Container& ctx, WindowRegistry& r) {
        ++hookRuns;
        // Resolving inside the hook is allowed. The order differs from the binding order, so the
        // expected list reflects these calls.
        r.registered.push_back(ctx.Resolve<VictoryWindow>().name);
        r.registered.push_back(ctx.Resolve<RestartWindow>().name);
    });
    c.Bind<Opener>().AsTransient();
    c.Build();
    EXPECT_EQ(hookRuns, 0);
    auto opener = c.Resolve<std::unique_ptr<Opener>>();
    // A second request must return the existing registry without running the hook again.
    c.Resolve<WindowRegistry>();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_THAT(opener->seen, ElementsAre("victory", "restart"));
}

TEST_F(LifecycleTest, AfterCreationHookRunsForEveryTransientInstance) {
    int hookRuns = 0;
    Container c;
    c.Bind<Part>().AsTransient().OnInstantiated([&](Container&, Part&) { ++hookRuns; });
    c.Build();
    c.Resolve<std::unique_ptr<Part>>();
    c.Resolve<std::unique_ptr<Part>>();
    EXPECT_EQ(hookRuns, 2);
}

struct Registry {
    std::vector<std::string> records;
};
struct ProfileInstaller : di::Installer {
    void InstallBindings(Container& c) override {
        c.Bind<Service>().AsSingle();
        // Installers may use what is already bound, before the container is built.
        c.Resolve<Registry>().records.push_back("profile");
        // Build must keep this instance; the test reads the 7 back afterwards.
        c.Resolve<Service>().value = 7;
    }
};

TEST_F(LifecycleTest, InstallersMayResolveWhatIsAlreadyBound) {
    Container project;
    project.Bind<Registry>().AsSingle();
    project.Build();
    Container scene(&project);
    scene.Install<ProfileInstaller>();
    scene.Build();
    EXPECT_THAT(project.Resolve<Registry>().records, ElementsAre("profile"));
    EXPECT_EQ(scene.Resolve<Service>().value, 7);
}

struct Ticker : di::ITickable, di::ILateTickable, di::IFixedTickable, di::IDisposable {
    void Tick() override { Log().push_back("tick"); }
    void LateTick() override { Log().push_back("late"); }
    void FixedTick() override { Log().push_back("fixed"); }
    void Dispose() override { Log().push_back("dispose"); }
};
struct TickerInstaller : di::Installer {
    void InstallBindings(Container& c) override { c.BindInterfacesTo<Ticker>().AsSingle(); }
};

TEST_F(LifecycleTest, FrameLoopTicksEnrolledInstancesUntilTheirSceneUnloads) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Game");
    TickerInstaller installer;
    engine.Get<di::DiSystem>().BuildSceneContainer(scene, {&installer});
    // A step of exactly one fixed interval gives one FixedTick; a shorter or longer one could give
    // none or several.
    engine.Step(engine.time().fixedDeltaTime());
    EXPECT_THAT(Log(), ElementsAre("fixed", "tick", "late"));
    Log().clear();
    engine.scenes().UnloadScene(scene);
    engine.Step(engine.time().fixedDeltaTime());
    EXPECT_THAT(Log(), ElementsAre("dispose"));
}

// Unloads its own scene from its tick, as a scene flow step might.
struct SelfUnloader : di::ITickable {
    using Inject = di::Inject<Container&>;
    explicit SelfUnloader(Container& c) : container(c) {}
    void Tick() override {
        Log().push_back("unload");
        Scene& scene = *container.GetScene();
        // Last statement of the method: this object belongs to the container of the scene being
        // unloaded, so its members are not used afterwards.
        scene.manager().UnloadScene(scene);
    }
    Container& container;
};

TEST_F(LifecycleTest, ATickMayUnloadItsOwnSceneWhileOtherContainersKeepTicking) {
    Engine engine;
    Scene& first = engine.scenes().CreateScene("First");
    Scene& second = engine.scenes().CreateScene("Second");
    struct : di::Installer {
        void InstallBindings(Container& c) override {
            c.BindInterfacesTo<SelfUnloader>().AsSingle();
        }
    } unloader;
    TickerInstaller ticker;
    auto& system = engine.Get<di::DiSystem>();
    system.BuildSceneContainer(first, {&unloader});
    system.BuildSceneContainer(second, {&ticker});
    // A zero step advances no fixed time, so no fixed entry appears. The first call logs unload,
    // tick, late and the second tick, late.
    engine.Step(0.0f);
    engine.Step(0.0f);
    EXPECT_THAT(Log(), ElementsAre("unload", "tick", "late", "tick", "late"));
    EXPECT_EQ(system.FindSceneContainer(first), nullptr);
}

}  // namespace
