#pragma once
// The dependency-injection container. Installers bind types to where their
// instances come from and how long they live; Build checks every declared
// dependency, makes the non-lazy and enrolled instances in binding order,
// injects the container's scene and calls Initialize; Dispose tears it down.
//
//   di::Container c;
//   c.Bind<SceneLoader>().AsSingle();                         // new, one per container
//   c.Bind<EventBuffer>().AsTransient();                      // new for each injection
//   c.Bind<GameSettings>().FromInstance(settings);            // a given instance
//   c.Bind<LevelController>().FromComponentInHierarchy();     // found in the loaded scenes
//   c.BindInterfacesAndSelfTo<AppController>().AsSingle().NonLazy();
//   c.Bind<IAdsAdapter>().To<IronSourceAdsAdapter>().AsSingle().WithArguments(iosKey, androidKey);
//   c.BindFactory<Stage::Factory>().FromComponentInNewTemplate();
//   c.Build();
//   SceneLoader& loader = c.Resolve<SceneLoader>();
//
// A type is asked for in the forms listed in Inject.h: references for
// instances owned elsewhere, std::unique_ptr for transient new instances.
// A class bound as single has one instance per container; binding the same
// class as single twice in one container is an error (bind all its types in
// one statement: Bind<IFoo, Foo>().To<Foo>()). Lookup goes from a container
// to its parent, so a scene container sees the project's bindings and the
// scene container it was made under. Main thread only.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/di/Binding.h"
#include "engine/di/CompositionError.h"
#include "engine/di/Dependency.h"
#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/di/Injectable.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/ResourceHooks.h"
#include "engine/di/TypeName.h"

namespace engine::di {

template <class T, class Contracts>
class BindingBuilder;
template <class F, class Signature>
class FactoryBuilder;
template <class P, class Signature>
class PoolBuilder;

namespace detail {
// How composition errors name whoever asked: a type, a Resolve call or the container.
std::string RequesterName(std::type_index requester);
}  // namespace detail

class Container {
public:
    // `scene`, when given, is where new objects go and the scene whose
    // components Build injects; otherwise new objects go to the active scene.
    explicit Container(Container* parent = nullptr, Scene* scene = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    bool IsBuilt() const { return built_; }
    bool IsDisposed() const { return disposed_; }

    // Binding, before Build. Bind<A, B>() serves A and B from one binding.
    template <class... C>
    auto Bind();
    // Under every interface T declares (T::Interfaces) and every lifecycle
    // contract it implements, which enrols it in Initialize, Dispose and ticks.
    template <class T>
    auto BindInterfacesTo();
    template <class T>
    auto BindInterfacesAndSelfTo();
    template <class F>
    auto BindFactory();
    template <class P>
    auto BindMemoryPool();
    template <class I, class... A>
    void Install(A&&... args) {
        I installer(std::forward<A>(args)...);
        installer.InstallBindings(*this);
    }

    void Build();
    // Disposes the containers made under this one first, then calls Dispose
    // on the enrolled instances (reverse binding order) and frees what the
    // container made (newest first). Runs once; the destructor calls it too.
    void Dispose();

    // Resolve<T>() gives T&; Resolve<std::unique_ptr<T>>() a new transient;
    // Resolve<std::vector<T*>>() every binding of T. Allowed while
    // installing, so an installer can use what it has just bound.
    template <class T>
    decltype(auto) Resolve();
    template <class T>
    std::vector<T*> ResolveAll();

    // Calls target.Construct(...) with what its parameters ask for.
    template <class T>
    void Inject(T& target) {
        InjectInto(target, {});
    }
    // Injects every Injectable component of the tree or scene, inactive
    // ones included, that has not been injected yet.
    void InjectGameObject(GameObject& root);
    void InjectScene(Scene& scene);

    // Makes instances the way bindings do, without a binding.
    template <class T>
    std::unique_ptr<T> Instantiate() {
        return std::unique_ptr<T>(New<T>({}));
    }
    template <class T>
    T& InstantiateComponentOnNewGameObject() {
        return NewComponent<T>({}, nullptr);
    }
    template <class T>
    T& InstantiateComponentFromTemplate(const std::string& path) {
        return ComponentFromTemplate<T>(path, nullptr);
    }

    // Driven by the engine's frame loop (DiSystem) once the container is built.
    void Tick();
    void LateTick();
    void FixedTick();

private:
    template <class, class>
    friend class BindingBuilder;
    template <class, class>
    friend class FactoryBuilder;
    template <class, class>
    friend class PoolBuilder;

    struct Match {
        detail::Binding* binding = nullptr;
        void* (*cast)(void*) = nullptr;
    };

    detail::Binding& AddBinding();
    void FinalizeBindings();
    void RequireUsable() const;

    void FindCandidates(std::type_index type, std::type_index requester, std::vector<Match>& out);
    void FindAll(std::type_index type, std::type_index requester, std::vector<Match>& out);
    Match FindOne(std::type_index type, std::type_index requester);
    void* ResolveShared(std::type_index type, std::type_index requester);
    void* ResolveOwned(std::type_index type, std::type_index requester);
    std::vector<void*> ResolveAllShared(std::type_index type, std::type_index requester);
    void* SharedInstance(detail::Binding& b, std::type_index requester);
    detail::Made Create(detail::Binding& b, std::type_index requester);
    void RunHooks(detail::Binding& b, void* instance);
    std::type_index CurrentRequester() const;

    template <class T>
    T* New(detail::ArgView args) {
        return NewWith<T>(args, typename detail::InjectListOf<T>::type{});
    }
    template <class T, class... P>
    T* NewWith(detail::ArgView args, di::Inject<P...> list);
    template <class T>
    void InjectInto(T& target, detail::ArgView args);
    template <class T, class... P>
    void InjectWith(T& target, detail::ArgView args, di::Inject<P...> list);
    template <class P>
    typename detail::DepTraits<P>::Slot ResolveSlot(std::type_index requester, detail::ArgView args,
                                                    int argIndex);

    SceneManager& Scenes() const;
    Scene& ObjectScene() const;
    GameObject& GroupRoot(const std::string& name);
    template <class T>
    T* FindInScenes() const;
    template <class T, class MakeRoot, class Describe>
    T& ComponentInNewObject(MakeRoot&& makeRoot, const std::string* group, Describe&& describe);
    template <class T>
    T& NewComponent(detail::ArgView args, const std::string* group);
    template <class T>
    T& ComponentFromTemplate(const std::string& path, const std::string* group);

    void Validate();
    void CheckDeps(std::span<const detail::DepInfo> deps, std::span<const std::type_index> args,
                   std::type_index requester);
    void CheckCycles();
    static bool IsEnrolled(const detail::Binding& b);
    void Enrol(const detail::Binding& b, void* instance);

    Container* parent_;
    Scene* scene_;
    std::vector<Container*> children_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    size_t finalized_ = 0;
    std::unordered_map<std::type_index, std::vector<Match>> byContract_;
    std::unordered_set<std::type_index> singles_;
    std::vector<detail::Made> kept_;  // what this container owns or shares, oldest first
    std::vector<detail::Binding*> creating_;
    std::vector<IInitializable*> initializables_;
    std::vector<IDisposable*> disposables_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    std::vector<IFixedTickable*> fixedTickables_;
    bool building_ = false;
    bool built_ = false;
    bool disposed_ = false;
};

template <class Self>
void Injectable<Self>::InjectWith(Container& container) {
    container.Inject(static_cast<Self&>(*this));
}

namespace detail {

template <class T>
inline constexpr bool kIsUniquePtr = false;
template <class T>
inline constexpr bool kIsUniquePtr<std::unique_ptr<T>> = true;
template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kIsPtrVector = false;
template <class T>
inline constexpr bool kIsPtrVector<std::vector<T*>> = true;

// "ns::Foo" for "ns::Foo" and "Foo<ns::Bar>" alike is too long for an object
// name; new objects are named after the last part.
std::string SimpleName(const std::string& typeName);

}  // namespace detail

template <class T>
decltype(auto) Container::Resolve() {
    if constexpr (detail::kIsUniquePtr<T>) {
        using B = typename T::element_type;
        return std::unique_ptr<B>(static_cast<B*>(ResolveOwned(typeid(B), CurrentRequester())));
    } else if constexpr (detail::kIsPtrVector<T>) {
        return ResolveAll<std::remove_pointer_t<typename T::value_type>>();
    } else {
        static_assert(!std::is_reference_v<T> && !std::is_pointer_v<T>,
                      "Resolve<T>() already gives T&");
        return *static_cast<T*>(ResolveShared(typeid(T), CurrentRequester()));
    }
}

template <class T>
std::vector<T*> Container::ResolveAll() {
    std::vector<T*> out;
    for (void* p : ResolveAllShared(typeid(T), CurrentRequester()))
        out.push_back(static_cast<T*>(p));
    return out;
}

template <class P>
typename detail::DepTraits<P>::Slot Container::ResolveSlot(std::type_index requester,
                                                           detail::ArgView args, int argIndex) {
    using Traits = detail::DepTraits<P>;
    using B = typename Traits::Base;
    if constexpr (Traits::kNeed == detail::Need::Container) {
        return {this};
    } else if constexpr (Traits::kNeed == detail::Need::Owned) {
        return {std::unique_ptr<B>(static_cast<B*>(ResolveOwned(typeid(B), requester)))};
    } else if constexpr (Traits::kNeed == detail::Need::All) {
        typename Traits::Slot slot;
        for (void* p : ResolveAllShared(typeid(B), requester))
            slot.items.push_back(static_cast<B*>(p));
        return slot;
    } else {
        void* p = argIndex >= 0 ? args[argIndex].ptr : ResolveShared(typeid(B), requester);
        return Traits::From(static_cast<B*>(p));
    }
}

template <class T, class... P>
T* Container::NewWith(detail::ArgView args, di::Inject<P...> list) {
    static_assert(std::is_constructible_v<T, P...>,
                  "no constructor of T takes what T::Inject declares");
    std::array<int, sizeof...(P)> at{};
    if constexpr (sizeof...(P) > 0)
        detail::MatchArgs(
            detail::DepsOf(list), args.size(), [&](size_t j) { return args[j].type; }, at);
    auto make = [&]<size_t... I>(std::index_sequence<I...>) {
        // Braces resolve the dependencies left to right, so creation order is the declared order.
        std::tuple<typename detail::DepTraits<P>::Slot...> slots{
            ResolveSlot<P>(typeid(T), args, at[I])...};
        (void)slots;
        return new T(std::get<I>(slots).Get()...);
    };
    return make(std::index_sequence_for<P...>{});
}

template <class T>
void Container::InjectInto(T& target, detail::ArgView args) {
    static_assert(detail::HasConstruct<T>, "T has no Construct method to inject");
    InjectWith(target, args, detail::ConstructListOf<T>{});
}

template <class T, class... P>
void Container::InjectWith(T& target, detail::ArgView args, di::Inject<P...> list) {
    std::array<int, sizeof...(P)> at{};
    if constexpr (sizeof...(P) > 0)
        detail::MatchArgs(
            detail::DepsOf(list), args.size(), [&](size_t j) { return args[j].type; }, at);
    auto construct = [&]<size_t... I>(std::index_sequence<I...>) {
        std::tuple<typename detail::DepTraits<P>::Slot...> slots{
            ResolveSlot<P>(typeid(T), args, at[I])...};
        (void)slots;
        if constexpr (std::is_base_of_v<IInjectable, T>)
            static_cast<IInjectable&>(target).injected_ = true;
        target.Construct(std::get<I>(slots).Get()...);
    };
    construct(std::index_sequence_for<P...>{});
}

template <class T>
T* Container::FindInScenes() const {
    // The container's own scene first: while it is being built it is not yet
    // among the loaded scenes.
    if (scene_)
        for (GameObject* root : scene_->RootObjects())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return Scenes().FindObjectOfType<T>(true);
}

template <class T, class MakeRoot, class Describe>
T& Container::ComponentInNewObject(MakeRoot&& makeRoot, const std::string* group,
                                   Describe&& describe) {
    Scene& scene = ObjectScene();
    T* found = nullptr;
    {
        // Held back so the new tree is injected before any of it wakes up.
        Scene::BuildScope hold(scene);
        GameObject& root = makeRoot(scene);
        if (group) root.transform().SetParent(&GroupRoot(*group).transform(), false);
        InjectGameObject(root);
        found = root.template GetComponentInChildren<T>(true);
        if (!found) {
            Scenes().DestroyImmediate(root);
            throw CompositionError(describe() + " has no '" + TypeName<T>() + "' component");
        }
        hold.Wake();
    }
    return *found;
}

template <class T>
T& Container::NewComponent(detail::ArgView args, const std::string* group) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    return ComponentInNewObject<T>(
        [&](Scene& scene) -> GameObject& {
            GameObject& object = scene.CreateObject(detail::SimpleName(TypeName<T>()));
            T& component = object.AddComponent<T>();
            if constexpr (detail::HasConstruct<T>) InjectInto(component, args);
            return object;
        },
        group, [] { return std::string("The new object"); });
}

template <class T>
T& Container::ComponentFromTemplate(const std::string& path, const std::string* group) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a component");
    return ComponentInNewObject<T>(
        [&](Scene& scene) -> GameObject& { return InstantiateTemplate(scene, path); }, group,
        [&] { return "The object template at '" + path + "'"; });
}

}  // namespace engine::di

#include "engine/di/BindingBuilder.h"
