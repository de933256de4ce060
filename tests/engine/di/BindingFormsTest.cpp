/*
 * Checks what a container hands out for the different ways of binding a type, and how a class
 * receives what it asks for. A test binds into a new Container, calls Build, then mostly compares
 * addresses of resolved objects, since identity is what separates a single from a transient. The
 * fixture installs a fake resource loader and template instantiator for the length of a test and
 * restores the previous ones afterwards. The first test is a table whose loop binds, builds and
 * resolves twice per row, then checks whether the two addresses match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Fixtures.h"
#include "engine/di/ResourceHooks.h"

using namespace ditest;
using engine::di::Container;

namespace {

class BindingFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        // The setter returns the hook it replaces, which is kept so TearDown can put it back. The
        // lambda captures this and reads asset, so it must not stay installed once the fixture is
        // gone.
        previousLoader_ =
            di::SetResourceLoader([this](std::type_index type, const std::string& path) {
                ++loads;
                return type == typeid(Service) && path == "Settings" ? asset : nullptr;
            });
        previousInstantiator_ = di::SetTemplateInstantiator([](Scene& s, const std::string& path) {
            // The cast gives both return statements the type GameObject*, which the deduced return
            // type of the lambda requires.
            if (path != "WidgetTemplate") return static_cast<GameObject*>(nullptr);
            GameObject& root = s.CreateObject("WidgetTemplate");
            GameObject& child = s.CreateObject("Child", &root.transform());
            child.AddComponent<InjectedWidget>();
            return &root;
        });
    }
    void TearDown() override {
        di::SetResourceLoader(std::move(previousLoader_));
        di::SetTemplateInstantiator(std::move(previousInstantiator_));
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Game");
    std::shared_ptr<Service> asset = std::make_shared<Service>();
    int loads = 0;

private:
    di::ResourceLoader previousLoader_;
    di::TemplateInstantiator previousInstantiator_;
};

struct FormCase {
    const char* name;
    std::function<void(Container&)> bind;
    // Two resolutions, as the binding's consumers would receive them.
    std::function<std::pair<const void*, const void*>(Container&)> resolveTwice;
    bool same;
};

// Takes addresses from two separate Resolve calls. It suits bindings handed out by reference,
// where the object is still alive after the call returns.
std::pair<const void*, const void*> TwoRefs(Container& c) {
    return {&c.Resolve<Service>(), &c.Resolve<Service>()};
}

// Transient components are also resolved by reference here, unlike plain transient classes, which
// are taken as std::unique_ptr.
template <class T>
std::pair<const void*, const void*> TwoComponents(Container& c) {
    return {&c.Resolve<T>(), &c.Resolve<T>()};
}

TEST_F(BindingFormsTest, EachSourceGivesOneInstancePerContainerAsSingleAndNewOnesAsTransient) {
    Service given;
    Widget& inScene = scene.CreateObject("inactive holder").AddComponent<Widget>();
    // Deactivated so the hierarchy row passes only if the lookup also visits inactive objects.
    inScene.gameObject().SetActive(false);

    const FormCase cases[] = {
        {"new, single", [](Container& c) { c.Bind<Service>().AsSingle(); }, TwoRefs, true},
        {"new, transient", [](Container& c) { c.Bind<Service>().AsTransient(); },
         [](Container& c) -> std::pair<const void*, const void*> {
             // Both alive at once, so an address cannot be reused.
             auto a = c.Resolve<std::unique_ptr<Service>>();
             auto b = c.Resolve<std::unique_ptr<Service>>();
             // The owners are destroyed on return, so these addresses may be compared but not
             // followed.
             return {a.get(), b.get()};
         },
         false},
        {"given instance", [&](Container& c) { c.Bind<Service>().FromInstance(given); },
         [&](Container& c) -> std::pair<const void*, const void*> {
             return {&c.Resolve<Service>(), &given};
         },
         true},
        {"shared instance", [&](Container& c) { c.Bind<Service>().FromInstance(asset); },
         [&](Container& c) -> std::pair<const void*, const void*> {
             return {&c.Resolve<Service>(), asset.get()};
         },
         true},
        {"method returning a reference",
         [&](Container& c) { c.Bind<Service>().FromMethod([&]() -> Service& { return given; }); },
         TwoRefs, true},
        {"method returning an owned instance, single",
         [](Container& c) {
             c.Bind<Service>().FromMethod([] { return std::make_unique<Service>(); }).AsSingle();
         },
         TwoRefs, true},
        {"method returning an owned instance, transient",
         [](Container& c) {
             c.Bind<Service>().FromMethod([] { return std::make_unique<Service>(); }).AsTransient();
         },
         [](Container& c) -> std::pair<const void*, const void*> {
             auto a = c.Resolve<std::unique_ptr<Service>>();
             auto b = c.Resolve<std::unique_ptr<Service>>();
             return {a.get(), b.get()};
         },
         false},
        {"component in the hierarchy, inactive included",
         [](Container& c) { c.Bind<Widget>().FromComponentInHierarchy(); },
         [&](Container& c) -> std::pair<const void*, const void*> {
             return {&c.Resolve<Widget>(), &inScene};
         },
         true},
        {"new component on a new object, single",
         [](Container& c) {
             c.Bind<Service>().AsSingle();
             c.Bind<InjectedWidget>().FromNewComponentOnNewGameObject().AsSingle();
         },
         TwoComponents<InjectedWidget>, true},
        {"new component on a new object, transient",
         [](Container& c) {
             c.Bind<Service>().AsSingle();
             c.Bind<InjectedWidget>().FromNewComponentOnNewGameObject().AsTransient();
         },
         TwoComponents<InjectedWidget>, false},
        {"asset at a resource path",
         [](Container& c) { c.Bind<Service>().FromResource("Settings"); },
         [&](Container& c) -> std::pair<const void*, const void*> {
             const void* first = &c.Resolve<Service>();
             const void* second = &c.Resolve<Service>();
             // The row's result compares the two resolutions with each other; that they are the
             // loaded asset itself needs this extra check.
             EXPECT_EQ(first, asset.get());
             return {first, second};
         },
         true},
        {"component on a new template instance, single",
         [](Container& c) {
             c.Bind<Service>().AsSingle();
             c.Bind<InjectedWidget>().FromComponentInNewTemplate("WidgetTemplate").AsSingle();
         },
         TwoComponents<InjectedWidget>, true},
        {"component on a new template instance, transient",
         [](Container& c) {
             c.Bind<Service>().AsSingle();
             c.Bind<InjectedWidget>().FromComponentInNewTemplate("WidgetTemplate").AsTransient();
         },
         TwoComponents<InjectedWidget>, false},
    };
    for (const FormCase& form : cases) {
        SCOPED_TRACE(form.name);
        // A new container per row keeps the many bindings of Service from piling up; the scene is
        // shared by the rows.
        Container c(nullptr, &scene);
        form.bind(c);
        c.Build();
        const auto [first, second] = form.resolveTwice(c);
        // Two null pointers would compare equal and let a broken single row pass.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first == second, form.same);
    }
    // One row uses FromResource and resolves twice; a count of 2 would mean that the second
    // Resolve went back to the loader.
    EXPECT_EQ(loads, 1);  // the asset was loaded once for the single
}

TEST_F(BindingFormsTest, NewComponentsAreInjectedBeforeTheyWakeUp) {
    Container c(nullptr, &scene);
    c.Bind<Service>().AsSingle();
    c.Bind<InjectedWidget>().FromNewComponentOnNewGameObject().AsSingle();
    c.Build();
    // Covers two ways to get a new component: through its binding, and straight from a template
    // path. The second has to find the widget on the child object that the fake instantiator
    // makes.
    for (InjectedWidget* w :
         {&c.Resolve<InjectedWidget>(),
          &c.InstantiateComponentFromTemplate<InjectedWidget>("WidgetTemplate")}) {
        EXPECT_EQ(w->service, &c.Resolve<Service>());
        // The flag is set in Awake from the service pointer, so it stays false if Construct runs
        // after Awake.
        EXPECT_TRUE(w->serviceSetBeforeAwake);
        EXPECT_EQ(&w->scene(), &scene);
    }
}

// Everything a class can ask for, declared once next to its constructor.
struct Consumer {
    using Inject = di::Inject<Service&, std::unique_ptr<Part>, Ref<Widget>,
                              const std::vector<IPlugin*>&, Container&, std::string, int>;
    Consumer(Service& s, std::unique_ptr<Part> p, Ref<Widget> w, const std::vector<IPlugin*>& all,
             Container& c, std::string name, int count)
        : service(s),
          part(std::move(p)),
          widget(w),
          plugins(all),
          container(c),
          name(std::move(name)),
          count(count) {}
    Service& service;
    std::unique_ptr<Part> part;
    Ref<Widget> widget;
    std::vector<IPlugin*> plugins;
    Container& container;
    std::string name;
    int count;
};

TEST_F(BindingFormsTest, ConstructorGetsEveryDependencyFormItDeclares) {
    Widget& widget = scene.CreateObject("w").AddComponent<Widget>();
    Container c(nullptr, &scene);
    c.Bind<Service>().AsSingle();
    c.Bind<Part>().AsTransient();
    c.Bind<Widget>().FromComponentInHierarchy();
    c.Bind<IPlugin>().To<PluginA>().AsSingle();
    c.Bind<IPlugin>().To<PluginB>().AsSingle();
    // The two arguments go to the std::string and int parameters; the other five are filled by the
    // container.
    c.Bind<Consumer>().AsTransient().WithArguments("stage_01", 3);
    c.Build();

    auto a = c.Resolve<std::unique_ptr<Consumer>>();
    auto b = c.Resolve<std::unique_ptr<Consumer>>();
    EXPECT_EQ(&a->service, &b->service);
    EXPECT_NE(a->part.get(), b->part.get());
    EXPECT_EQ(a->widget.Get(), &widget);
    ASSERT_EQ(a->plugins.size(), 2u);
    // The list follows binding order: PluginA was bound first, giving AB and not BA.
    EXPECT_EQ(a->plugins[0]->Name() + a->plugins[1]->Name(), "AB");
    EXPECT_EQ(&a->container, &c);
    EXPECT_EQ(a->name, "stage_01");
    EXPECT_EQ(a->count, 3);
}

struct ILevelInformator {
    virtual ~ILevelInformator() = default;
};
struct ILevelControllable {
    virtual ~ILevelControllable() = default;
};
// IInitializable is left out of the Interfaces list, yet BindInterfacesAndSelfTo also makes it
// resolvable, as the test below checks.
struct LevelModel : ILevelInformator, ILevelControllable, di::IInitializable {
    using Interfaces = di::Interfaces<ILevelInformator, ILevelControllable>;
    void Initialize() override {}
};

TEST_F(BindingFormsTest, OneBindingServesEveryTypeItIsBoundUnder) {
    Container c;
    c.BindInterfacesAndSelfTo<LevelModel>().AsSingle();
    // Naming both types in one statement gives one instance for both; two separate single bindings
    // of PluginA would be rejected.
    c.Bind<IPlugin, PluginA>().To<PluginA>().AsSingle();
    c.Build();
    LevelModel& model = c.Resolve<LevelModel>();
    // With several polymorphic bases, the base parts of one object lie at different addresses, so
    // the model is converted to the requested base before comparing.
    EXPECT_EQ(&c.Resolve<ILevelInformator>(), static_cast<ILevelInformator*>(&model));
    EXPECT_EQ(&c.Resolve<ILevelControllable>(), static_cast<ILevelControllable*>(&model));
    EXPECT_EQ(&c.Resolve<di::IInitializable>(), static_cast<di::IInitializable*>(&model));
    EXPECT_EQ(&c.Resolve<IPlugin>(), static_cast<IPlugin*>(&c.Resolve<PluginA>()));
}

struct IClaimCommand {
    virtual ~IClaimCommand() = default;
};
struct ClaimAchievement : IClaimCommand {};
struct ClaimDaily : IClaimCommand {};
struct ClaimAny : IClaimCommand {};
struct AchievementRow {
    using Inject = di::Inject<IClaimCommand&>;
    explicit AchievementRow(IClaimCommand& c) : command(c) {}
    IClaimCommand& command;
};
// Inherits both the constructor and the Inject list, so the container can tell the rows apart by
// type alone.
struct DailyRow : AchievementRow {
    using AchievementRow::AchievementRow;
};
struct OtherRow : AchievementRow {
    using AchievementRow::AchievementRow;
};

TEST_F(BindingFormsTest, ConditionalBindingsServeTheirRequestersAndWinOverPlainOnes) {
    Container c;
    c.Bind<IClaimCommand>().To<ClaimAchievement>().AsSingle().WhenInjectedInto<AchievementRow>();
    c.Bind<IClaimCommand>().To<ClaimDaily>().AsSingle().WhenInjectedInto<DailyRow>();
    // Without this fallback, OtherRow would have no binding to use. The other two rows could use
    // it as well, but their conditional bindings win instead of the request counting as ambiguous.
    c.Bind<IClaimCommand>().To<ClaimAny>().AsSingle();
    c.Bind<AchievementRow>().AsSingle();
    c.Bind<DailyRow>().AsSingle();
    c.Bind<OtherRow>().AsSingle();
    c.Build();
    EXPECT_NE(dynamic_cast<ClaimAchievement*>(&c.Resolve<AchievementRow>().command), nullptr);
    EXPECT_NE(dynamic_cast<ClaimDaily*>(&c.Resolve<DailyRow>().command), nullptr);
    // OtherRow derives from AchievementRow but still gets the plain binding, so WhenInjectedInto
    // matches the exact requesting type and not its bases.
    EXPECT_NE(dynamic_cast<ClaimAny*>(&c.Resolve<OtherRow>().command), nullptr);
}

}  // namespace
