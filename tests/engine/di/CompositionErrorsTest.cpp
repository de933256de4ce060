/*
 * Runs a table of wiring mistakes and checks that each raises a CompositionError with an exact
 * message. A row's act performs the whole mistake on a container and scene made just for it. The
 * small types before the table ask for each other in ways that the rows leave unbound, bind
 * wrongly or close into a cycle. Many rows end at Build, which reports a wrong dependency before
 * anything is resolved; others need a Resolve, a destroyed object or a disposed container to fail.
 * The messages hold type names with their namespace, so renaming a type here changes the expected
 * text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"

// A named namespace keeps the type names in the messages short.
namespace errors {

using namespace engine;
using di::Container;

struct Missing {};
struct NeedsMissing {
    using Inject = di::Inject<Missing&>;
    explicit NeedsMissing(Missing&) {}
};
struct OwnsMissing {
    using Inject = di::Inject<std::unique_ptr<Missing>>;
    explicit OwnsMissing(std::unique_ptr<Missing>) {}
};
struct IThing {
    virtual ~IThing() = default;
    virtual void Use() = 0;
};
struct ThingA : IThing {
    void Use() override {}
};
struct ThingB : IThing {
    void Use() override {}
};
struct IPlain {};  // no virtual destructor
struct PlainImpl : IPlain {};
struct NeedsThing {
    using Inject = di::Inject<IThing&>;
    explicit NeedsThing(IThing&) {}
};
struct CycleB;
struct CycleA {
    using Inject = di::Inject<CycleB&>;
    explicit CycleA(CycleB&) {}
};
// CycleA is asked for as owned and CycleB by reference, matching how the test binds them, so the
// cycle is the one mistake in that row.
struct CycleB {
    using Inject = di::Inject<std::unique_ptr<CycleA>>;
    explicit CycleB(std::unique_ptr<CycleA>) {}
};
// Missing must come from the container and the int from Create, so the lack of a binding can be
// reported at Build, without a call to Create.
struct Product {
    using Inject = di::Inject<Missing&, int>;
    Product(Missing&, int) {}
};
// Has to be made through BindFactory; one constructed directly has no container to take Missing
// from, and its Create fails.
struct ProductFactory : di::Factory<Product, int> {};
struct Comp : Component {};
struct NeedsComp {
    using Inject = di::Inject<Comp&>;
    explicit NeedsComp(Comp&) {}
};
struct InjectedComp : Component, di::Injectable<InjectedComp> {
    void Construct(Missing&) {}
};

struct ErrorCase {
    const char* name;
    std::function<void(Container&, Scene&)> act;
    const char* message;
};

TEST(CompositionErrorsTest, EachMistakeIsReportedWithAFixedMessageNamingTheTypes) {
    const ErrorCase cases[] = {
        {"missing binding",
         [](Container& c, Scene&) {
             c.Bind<NeedsMissing>().AsSingle();
             c.Build();
         },
         "'errors::NeedsMissing' asks for 'errors::Missing', which is not bound"},
        {"missing binding of a factory's product",
         [](Container& c, Scene&) {
             c.BindFactory<ProductFactory>();
             c.Build();
         },
         "'errors::Product' asks for 'errors::Missing', which is not bound"},
        {"missing binding of a scene component's Construct",
         [](Container& c, Scene& s) {
             // The component is already in the scene and has no binding of its own; Build checks
             // what its Construct asks for nevertheless.
             s.CreateObject("o").AddComponent<InjectedComp>();
             c.Build();
         },
         "'errors::InjectedComp' asks for 'errors::Missing', which is not bound"},
        {"transient asked for by reference",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsTransient();
             c.Bind<NeedsMissing>().AsSingle();
             c.Build();
         },
         "'errors::NeedsMissing' asks for 'errors::Missing' by reference, but it is bound "
         "transient: ask for std::unique_ptr<errors::Missing>"},
        {"single asked for as owned",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsSingle();
             c.Bind<OwnsMissing>().AsSingle();
             c.Build();
         },
         "'errors::OwnsMissing' asks for std::unique_ptr<errors::Missing>, but 'errors::Missing' "
         "is not bound as a transient new instance: ask for a reference"},
        {"two bindings for one",
         [](Container& c, Scene&) {
             c.Bind<IThing>().To<ThingA>().AsSingle();
             c.Bind<IThing>().To<ThingB>().AsSingle();
             c.Bind<NeedsThing>().AsSingle();
             c.Build();
         },
         "'errors::NeedsThing' asks for 'errors::IThing', which has 2 bindings"},
        {"circular dependency",
         [](Container& c, Scene&) {
             c.Bind<CycleA>().AsTransient();
             c.Bind<CycleB>().AsSingle();
             c.Build();
         },
         "Circular dependency: 'errors::CycleA' -> 'errors::CycleB' -> 'errors::CycleA'"},
        {"circular dependency through a method",
         [](Container& c, Scene&) {
             // The request for Missing is hidden in the method's body, so it takes a call of the
             // method to reveal the cycle.
             c.Bind<Missing>().FromMethod(
                 [](Container& ctx) -> Missing& { return ctx.Resolve<Missing>(); });
             c.Build();
             c.Resolve<Missing>();
         },
         "Circular dependency: 'errors::Missing' -> 'errors::Missing'"},
        {"same class bound as single twice",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsSingle();
             // One statement with two types counts as one single binding of ThingA; the next line
             // adds the second. The single Missing above is a different class and does not count.
             c.Bind<IThing, ThingA>().To<ThingA>().AsSingle();
             c.Bind<ThingA>().AsSingle();
             c.Build();
         },
         "'errors::ThingA' is bound as single twice in one container"},
        {"transient owned through a type it cannot be deleted through",
         [](Container& c, Scene&) {
             // Deleting a PlainImpl through an IPlain pointer is undefined behaviour without a
             // virtual destructor, so the binding is refused.
             c.Bind<IPlain>().To<PlainImpl>().AsTransient();
             c.Build();
         },
         "'errors::PlainImpl' is handed out as std::unique_ptr<errors::IPlain>, which needs a "
         "virtual destructor"},
        {"argument nothing takes",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsSingle().WithArguments(5);
             c.Build();
         },
         "'errors::Missing' was given an argument of type 'int' that it does not take"},
        {"interface without a class",
         [](Container& c, Scene&) {
             c.Bind<IThing>().AsSingle();
             c.Build();
         },
         "'errors::IThing' is bound without a source"},
        {"non-lazy transient",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsTransient().NonLazy();
             c.Build();
         },
         "'errors::Missing' is made when the container is built (non-lazy or enrolled in its "
         "lifecycle calls), so it must be bound as single"},
        {"component that is not in the scenes",
         [](Container& c, Scene&) {
             c.Bind<Comp>().FromComponentInHierarchy();
             // NonLazy makes Build create NeedsComp and so search for Comp. Left lazy, it would
             // wait for a Resolve, and this row makes none.
             c.Bind<NeedsComp>().AsSingle().NonLazy();
             c.Build();
         },
         "No 'errors::Comp' component was found in the loaded scenes (asked for by "
         "'errors::NeedsComp')"},
        {"single component destroyed",
         [](Container& c, Scene& s) {
             Comp& comp = s.CreateObject("o").AddComponent<Comp>();
             c.Bind<Comp>().FromComponentInHierarchy();
             c.Build();
             // This first Resolve succeeds and makes the container remember the component. The
             // second finds it destroyed and must report that instead of returning a dangling
             // reference.
             c.Resolve<Comp>();
             s.manager().DestroyImmediate(comp.gameObject());
             c.Resolve<Comp>();
         },
         "The single 'errors::Comp' has been destroyed (asked for by a Resolve call)"},
        {"resource without a loader",
         [](Container& c, Scene&) {
             // Needs a state in which no loader is registered, so tests that install one must
             // restore the previous one.
             c.Bind<Missing>().FromResource("Nowhere").NonLazy();
             c.Build();
         },
         "No resource loader is registered"},
        {"binding after build",
         [](Container& c, Scene&) {
             c.Build();
             c.Bind<Missing>();
         },
         "Bindings cannot be added once the container is built"},
        {"use after dispose",
         [](Container& c, Scene&) {
             c.Bind<Missing>().AsSingle();
             c.Build();
             c.Dispose();
             c.Resolve<Missing>();
         },
         "The container has been disposed"},
        {"factory made by hand", [](Container&, Scene&) { ProductFactory().Create(1); },
         "'errors::ProductFactory' was not made by a container"},
    };
    for (const ErrorCase& error : cases) {
        SCOPED_TRACE(error.name);
        // A fresh engine per row keeps scene objects from reaching the next row. The container is
        // declared last, so it is destroyed before the engine and the scene it points to.
        Engine engine;
        Scene& scene = engine.scenes().CreateScene("Game");
        Container c(nullptr, &scene);
        try {
            error.act(c, scene);
            // Reached when act returns normally. The failure is non-fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const di::CompositionError& e) {
            EXPECT_STREQ(e.what(), error.message);
        }
    }
}

}  // namespace errors
