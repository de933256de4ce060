/*
 * Checks the objects a container makes on request: products of a factory and items of a memory
 * pool. A factory or pool is resolved from the container like another service and then called; for
 * a factory, the arguments of Create join the bound services to fill what the product asks for.
 * The component factory tests install a fake template instantiator and check that products are
 * injected before Awake and that a failed Create leaves no object in the scene. The pool tests
 * follow items through Spawn and Despawn and compare addresses to see which ones are reused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "engine/di/ResourceHooks.h"

using namespace ditest;
using engine::di::Container;
using ::testing::ElementsAre;

namespace {

struct WindowsManager {};
struct ShowCommand {
    using Inject = di::Inject<WindowsManager&>;
    explicit ShowCommand(WindowsManager& m) : manager(m) {}
    WindowsManager& manager;
};
struct ShowCommandFactory : di::Factory<ShowCommand> {};

struct Greeting {
    using Inject = di::Inject<Service&, std::string>;
    Greeting(Service& s, std::string text) : service(s), text(std::move(text)) {}
    Service& service;
    std::string text;
};
// Create takes const std::string& while Greeting asks for std::string, so arguments are matched
// without regard to const and reference.
struct GreetingFactory : di::Factory<Greeting, const std::string&> {};

TEST(FactoryTest, FactoryProductsAreNewAndInjectedWithCreateArgumentsByType) {
    Container c;
    c.Bind<WindowsManager>().AsSingle();
    c.Bind<Service>().AsSingle();
    c.BindFactory<ShowCommandFactory>();
    c.BindFactory<GreetingFactory>();
    c.Build();
    ShowCommandFactory& commands = c.Resolve<ShowCommandFactory>();
    // The factory itself is a single even though no scope was given; its products are new objects.
    EXPECT_EQ(&commands, &c.Resolve<ShowCommandFactory>());
    std::unique_ptr<ShowCommand> a = commands.Create();
    std::unique_ptr<ShowCommand> b = commands.Create();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(&a->manager, &c.Resolve<WindowsManager>());
    std::unique_ptr<Greeting> hello = c.Resolve<GreetingFactory>().Create("hello");
    EXPECT_EQ(hello->text, "hello");
    EXPECT_EQ(&hello->service, &c.Resolve<Service>());
}

// An object template as the asset library might hand it over.
struct Blueprint {
    std::string name;
};
struct Ball : Component, di::Injectable<Ball> {
    struct Factory : di::Factory<Ball, const Blueprint&> {};
    Service* settings = nullptr;
    bool settingsBeforeAwake = false;
    void Construct(Service& s) { settings = &s; }
    void Awake() override { settingsBeforeAwake = settings != nullptr; }
};
struct Stage : Component {
    struct Factory : di::Factory<Stage, const std::string&> {};
};

class ComponentFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = di::SetTemplateInstantiator([](Scene& s, const std::string& path) {
            // A template that exists but has no Stage, unlike an unknown path, which gives null
            // below.
            if (path == "Empty") return &s.CreateObject(path);
            // Calling rfind from position 0 tests for a prefix: Stages/1 gives 0, while Levels/1
            // gives npos and so yields a null object.
            if (path.rfind("Stages/", 0) != 0) return static_cast<GameObject*>(nullptr);
            GameObject& root = s.CreateObject(path);
            root.AddComponent<Stage>();
            s.CreateObject("Launcher", &root.transform()).AddComponent<Ball>();
            return &root;
        });
    }
    void TearDown() override { di::SetTemplateInstantiator(std::move(previous_)); }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Game");

private:
    di::TemplateInstantiator previous_;
};

TEST_F(ComponentFactoryTest, ComponentProductsComeFromNewInstancesInjectedBeforeTheyWake) {
    Container c(nullptr, &scene);
    c.Bind<Service>().AsSingle();
    // The function adds the Ball itself, yet Awake must not run until the container has injected
    // it, which settingsBeforeAwake checks below.
    c.BindFactory<Ball::Factory>().FromComponentInNewObject(
        [](Scene& s, const Blueprint& blueprint) -> GameObject& {
            GameObject& o = s.CreateObject(blueprint.name);
            o.AddComponent<Ball>();
            return o;
        });
    c.BindFactory<Stage::Factory>().FromComponentInNewTemplate();
    c.Build();

    Ball& first = c.Resolve<Ball::Factory>().Create(Blueprint{"Ball"});
    Ball& second = c.Resolve<Ball::Factory>().Create(Blueprint{"Ball"});
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.gameObject().Name(), "Ball");
    EXPECT_EQ(first.settings, &c.Resolve<Service>());
    EXPECT_TRUE(first.settingsBeforeAwake);

    Stage& stage = c.Resolve<Stage::Factory>().Create("Stages/1");
    EXPECT_EQ(stage.gameObject().Name(), "Stages/1");
    EXPECT_TRUE(stage.gameObject().ActiveInHierarchy());
    // This Ball came along with the stage's template and was not requested, so injection has to
    // cover the whole instance.
    Ball* launcherBall = stage.gameObject().GetComponentInChildren<Ball>();
    ASSERT_NE(launcherBall, nullptr);
    EXPECT_TRUE(launcherBall->settingsBeforeAwake);

    // A path with no stage behind it fails and leaves nothing behind.
    const size_t objects = scene.ObjectCount();
    const std::pair<const char*, const char*> failures[] = {
        {"Levels/1", "No object template at 'Levels/1'"},
        {"Empty", "The object template at 'Empty' has no '(anonymous namespace)::Stage' component"},
    };
    for (const auto& [path, message] : failures) {
        try {
            c.Resolve<Stage::Factory>().Create(path);
            ADD_FAILURE() << path;
        } catch (const di::CompositionError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // The Empty template did create an object before the missing Stage was noticed, so an equal
    // count shows that it was removed again.
    EXPECT_EQ(scene.ObjectCount(), objects);
}

// Makes a stage from a template without one as soon as it wakes.
struct Loader : Component, di::Injectable<Loader> {
    struct Factory : di::Factory<Loader> {};
    Stage::Factory* stages = nullptr;
    void Construct(Stage::Factory& f) { stages = &f; }
    void Awake() override { stages->Create("Empty"); }
};

TEST_F(ComponentFactoryTest, AProductThatFailsWhileANewObjectWakesIsAnErrorOfItsCreate) {
    Container c(nullptr, &scene);
    c.BindFactory<Stage::Factory>().FromComponentInNewTemplate();
    c.BindFactory<Loader::Factory>().FromComponentInNewObject([](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("Loader");
        o.AddComponent<Loader>();
        return o;
    });
    c.Build();
    // The inner error from Awake has to travel out through the outer Create instead of being
    // swallowed while the object wakes.
    EXPECT_THROW(c.Resolve<Loader::Factory>().Create(), di::CompositionError);
}

struct Row {
    Row() { ++made; }
    static inline int made = 0;
    std::string text;
};
struct RowPool : di::MemoryPool<Row, std::string> {
    // Runs for new and reused rows alike, so text from an earlier use is replaced before Spawn
    // returns.
    void Reinitialize(Row& row, std::string text) override { row.text = std::move(text); }
};

TEST(MemoryPoolTest, PoolMakesItsInitialItemsAtOnceAndReusesDespawnedOnes) {
    // The counter is static and outlives a test, so it is reset before the container can make
    // rows.
    Row::made = 0;
    Container c;
    c.BindMemoryPool<RowPool>().WithInitialSize(2);
    c.Build();
    RowPool& pool = c.Resolve<RowPool>();
    EXPECT_EQ(Row::made, 2);
    Row& a = pool.Spawn("a");
    Row& b = pool.Spawn("b");
    Row& extra = pool.Spawn("c");
    // Two rows were made by Build; a and b use them up, and the third Spawn makes one more.
    EXPECT_EQ(Row::made, 3);
    EXPECT_EQ(a.text + b.text + extra.text, "abc");
    pool.Despawn(b);
    EXPECT_EQ(pool.NumActive(), 2u);
    EXPECT_EQ(pool.NumInactive(), 1u);
    Row& again = pool.Spawn("d");
    // b was the one idle row, so it comes back with new text and made stays at 3.
    EXPECT_EQ(&again, &b);
    EXPECT_EQ(again.text, "d");
    EXPECT_EQ(Row::made, 3);

    pool.Despawn(again);
    try {
        pool.Despawn(again);
        FAIL() << "despawned twice";
    } catch (const di::CompositionError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Row' was despawned twice or does not belong"));
    }
    Row stranger;
    EXPECT_THROW(pool.Despawn(stranger), di::CompositionError);
    // Both refused calls leave the pool as it was: again is still the one idle row.
    EXPECT_EQ(pool.NumInactive(), 1u);
}

struct Item : Component, di::Injectable<Item> {
    Service* service = nullptr;
    void Construct(Service& s) { service = &s; }
};
struct ItemPool : di::MemoryPool<Item> {};

TEST(MemoryPoolTest, PooledComponentsWaitInactiveUnderTheirGroup) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    Container c(nullptr, &scene);
    c.Bind<Service>().AsSingle();
    c.BindMemoryPool<ItemPool>()
        .WithInitialSize(2)
        .FromNewComponentOnNewGameObject()
        .UnderTransformGroup("ObjectPool");
    c.Build();
    ItemPool& pool = c.Resolve<ItemPool>();
    GameObject* group = scene.FindObject("ObjectPool");
    ASSERT_NE(group, nullptr);
    // Passing true includes inactive objects; the idle items would be missed without it.
    const std::vector<Item*> idle = group->GetComponentsInChildren<Item>(true);
    ASSERT_EQ(idle.size(), 2u);
    for (Item* item : idle) {
        EXPECT_FALSE(item->gameObject().ActiveSelf());
        EXPECT_EQ(item->service, &c.Resolve<Service>());
    }
    Item& spawned = pool.Spawn();
    EXPECT_TRUE(spawned.gameObject().ActiveInHierarchy());
    pool.Despawn(spawned);
    EXPECT_FALSE(spawned.gameObject().ActiveSelf());
    // Two items are idle here, and the one despawned last is handed out again.
    EXPECT_EQ(&pool.Spawn(), &spawned);
    // An idle item destroyed elsewhere is skipped, not handed out.
    Item& other = *idle[idle[0] == &spawned ? 1 : 0];
    engine.scenes().DestroyImmediate(other.gameObject());
    Item& fresh = pool.Spawn();
    EXPECT_NE(&fresh, &spawned);
    // spawned and fresh remain under the group. Active items therefore stay there too, and the
    // destroyed one no longer counts.
    EXPECT_EQ(group->GetComponentsInChildren<Item>(true).size(), 2u);
}

}  // namespace
