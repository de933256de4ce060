#pragma once
// The fluent statements that fill in one binding (Container::Bind,
// BindFactory, BindMemoryPool): where instances come from, how long they
// live, arguments, after-creation hooks and conditions. A statement is
// complete when the next one begins or the container is first used.
//
// Sources of Bind: FromNew (the default for classes the container can make),
// FromInstance, FromMethod, FromComponentInHierarchy,
// FromNewComponentOnNewGameObject, FromComponentInNewTemplate, FromResource.
// Lifetimes: AsSingle (the default) or AsTransient.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/Container.h"

namespace engine::di {

namespace detail {

template <class... L>
struct Concat;
template <class... A>
struct Concat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> : Concat<TypeList<A..., B...>, Rest...> {};

template <class Base, class T>
using IfDerived = std::conditional_t<std::is_base_of_v<Base, T>, TypeList<Base>, TypeList<>>;

template <class T>
using LifecycleOf = typename Concat<IfDerived<IInitializable, T>, IfDerived<IDisposable, T>,
                                    IfDerived<ITickable, T>, IfDerived<ILateTickable, T>,
                                    IfDerived<IFixedTickable, T>>::type;

template <class L>
struct ListOfInterfaces;
template <class... I>
struct ListOfInterfaces<Interfaces<I...>> {
    using type = TypeList<I...>;
};
template <class T>
struct DeclaredInterfaces {
    using type = TypeList<>;
};
template <class T>
requires requires {
    typename T::Interfaces;
}
struct DeclaredInterfaces<T> {
    using type = typename ListOfInterfaces<typename T::Interfaces>::type;
};

template <class First, class...>
struct FirstOf {
    using type = First;
};

template <class M, class... A>
decltype(auto) CallMethod(M& method, Container& container, A&&... args) {
    if constexpr (std::is_invocable_v<M&, Container&, A...>)
        return method(container, std::forward<A>(args)...);
    else
        return method(std::forward<A>(args)...);
}

[[noreturn]] void ThrowReturnedNothing(std::type_index type);

// Turns what a bound method returned into a Made for concrete type T.
template <class T, class R>
Made MadeFrom(R&& result) {
    using D = std::remove_cvref_t<R>;
    if constexpr (kIsUniquePtr<D>) {
        using U = typename D::element_type;
        static_assert(std::is_base_of_v<T, U>, "the method returns an unrelated type");
        static_assert(std::is_same_v<T, U> || std::has_virtual_destructor_v<T>,
                      "T needs a virtual destructor to own a U");
        if (!result) ThrowReturnedNothing(typeid(T));
        return Made{static_cast<T*>(result.release()), &Delete<T>};
    } else if constexpr (kIsSharedPtr<D>) {
        if (!result) ThrowReturnedNothing(typeid(T));
        T* p = result.get();
        return Made{p, nullptr, std::shared_ptr<void>(std::forward<R>(result))};
    } else if constexpr (std::is_pointer_v<D>) {
        if (!result) ThrowReturnedNothing(typeid(T));
        return Made{static_cast<T*>(result)};
    } else {
        static_assert(std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>>,
                      "a bound method returns T&, T*, std::unique_ptr<T> or std::shared_ptr<T>");
        return Made{static_cast<T*>(&result)};
    }
}

// String literals given as arguments are kept as std::string, the type classes take.
template <class A>
using StoredArg =
    std::conditional_t<std::is_convertible_v<A, const char*> && !std::is_null_pointer_v<A>,
                       std::string, std::decay_t<A>>;

inline void EnsureOpen(const Binding& binding) {
    if (binding.finalized)
        throw CompositionError(
            "A binding cannot be changed once the next one has begun or the container is in use");
}

}  // namespace detail

template <class T, class... C>
class BindingBuilder<T, detail::TypeList<C...>> {
public:
    // Serves the bound types with instances of U.
    template <class U>
    BindingBuilder<U, detail::TypeList<C...>> To() {
        static_assert((std::is_base_of_v<C, U> && ...),
                      "To<U>: U must derive from every bound type");
        Open();
        BindingBuilder<U, detail::TypeList<C...>> next(binding_);
        next.Target();
        return next;
    }

    BindingBuilder& FromNew() {
        static_assert(detail::Newable<T>,
                      "T cannot be made with new: it is abstract, an engine object, or its "
                      "constructor does not take what T::Inject declares");
        Open();
        SetFromNew();
        return *this;
    }
    BindingBuilder& FromInstance(T& instance) {
        Open();
        SetSource([p = &instance](Container&, std::type_index, detail::ArgView) {
            return detail::Made{p};
        });
        return *this;
    }
    // The container keeps a share of the instance for as long as it lives.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance) {
        Open();
        if (!instance) detail::ThrowReturnedNothing(typeid(T));
        SetSource([share = std::move(instance)](Container&, std::type_index, detail::ArgView) {
            return detail::Made{share.get(), nullptr, share};
        });
        return *this;
    }
    // method(Container&) or method() returning T&, T* (owned elsewhere),
    // std::unique_ptr<T> (owned by the container, or by the receiver when
    // transient) or std::shared_ptr<T> (shared with the container).
    template <class M>
    BindingBuilder& FromMethod(M method) {
        Open();
        using Result = decltype(detail::CallMethod(method, std::declval<Container&>()));
        SetSource(
            [method = std::move(method)](Container& c, std::type_index, detail::ArgView) mutable {
                return detail::MadeFrom<T>(detail::CallMethod(method, c));
            });
        binding_.ownedWhenTransient = detail::kIsUniquePtr<std::remove_cvref_t<Result>>;
        return *this;
    }
    // The component in the container's scene, else in the loaded scenes,
    // inactive objects included.
    BindingBuilder& FromComponentInHierarchy() {
        static_assert(std::is_base_of_v<Component, T>, "T must be a component");
        Open();
        SetSource([](Container& c, std::type_index requester, detail::ArgView) {
            T* found = c.FindInScenes<T>();
            if (!found)
                throw CompositionError("No '" + TypeName<T>() +
                                       "' component was found in the loaded scenes (asked for by " +
                                       detail::RequesterName(requester) + ")");
            return detail::Made{found};
        });
        return *this;
    }
    BindingBuilder& FromNewComponentOnNewGameObject() {
        Open();
        SetSource([](Container& c, std::type_index, detail::ArgView args) {
            return detail::Made{&c.NewComponent<T>(args, nullptr)};
        });
        binding_.deps = detail::ConstructDepsOf<T>();
        return *this;
    }
    // The T component of a new instance of the object template at `path`.
    BindingBuilder& FromComponentInNewTemplate(std::string path) {
        return FromMethod([path = std::move(path)](Container& c) -> T& {
            return c.InstantiateComponentFromTemplate<T>(path);
        });
    }
    // The asset of type T at `path`, through the registered resource loader.
    BindingBuilder& FromResource(std::string path) {
        return FromMethod([path = std::move(path)] {
            return std::static_pointer_cast<T>(LoadResource(typeid(T), path));
        });
    }

    BindingBuilder& AsSingle() {
        Open();
        binding_.lifetime = detail::Lifetime::Single;
        return *this;
    }
    BindingBuilder& AsTransient() {
        Open();
        binding_.lifetime = detail::Lifetime::Transient;
        return *this;
    }
    // Made when the container is built rather than on first request.
    BindingBuilder& NonLazy() {
        Open();
        binding_.nonLazy = true;
        return *this;
    }
    // Values for the dependencies of their exact types, in order; the rest
    // comes from the container.
    template <class... A>
    BindingBuilder& WithArguments(A&&... args) {
        Open();
        (AddArgument<detail::StoredArg<A>>(std::forward<A>(args)), ...);
        return *this;
    }
    // hook(Container&, T&) runs once for each new instance, before anyone gets it.
    template <class F>
    BindingBuilder& OnInstantiated(F hook) {
        Open();
        binding_.onInstantiated.push_back([hook = std::move(hook)](Container& c, void* p) mutable {
            hook(c, *static_cast<T*>(p));
        });
        return *this;
    }
    // Serves only these requesters; for them it wins over bindings without a condition.
    template <class... R>
    BindingBuilder& WhenInjectedInto() {
        Open();
        (binding_.whenInjectedInto.push_back(typeid(R)), ...);
        return *this;
    }

private:
    friend class Container;
    template <class, class>
    friend class BindingBuilder;

    explicit BindingBuilder(detail::Binding& binding) : binding_(binding) {}

    void Open() const { detail::EnsureOpen(binding_); }

    void Target() {
        binding_.concrete = typeid(T);
        binding_.contracts.clear();
        binding_.make = nullptr;
        // Bind<IFoo, Foo>() serves nothing until To<Foo>() names a class that is all of them.
        if constexpr ((std::is_base_of_v<C, T> && ...)) Serve();
    }

    void Serve() {
        (AddContract<C>(), ...);
        if constexpr (std::is_base_of_v<Object, T>)
            binding_.asObject = [](void* p) -> Object* { return static_cast<T*>(p); };
        else
            binding_.asObject = nullptr;
        binding_.deps = {};
        binding_.ownedWhenTransient = false;
        if constexpr (detail::Newable<T>) SetFromNew();
    }

    template <class K>
    void AddContract() {
        for (const detail::Contract& c : binding_.contracts)
            if (c.type == typeid(K)) return;
        binding_.contracts.push_back(detail::ContractOf<T, K>());
    }

    void SetFromNew() {
        SetSource([](Container& c, std::type_index, detail::ArgView args) {
            return detail::Made{c.New<T>(args), &detail::Delete<T>};
        });
        binding_.deps = detail::DepsOf(typename detail::InjectListOf<T>::type{});
        binding_.ownedWhenTransient = true;
    }

    void SetSource(detail::MakeFn make) {
        static_assert((std::is_base_of_v<C, T> && ...),
                      "name a class that is every bound type with To<U>() first");
        binding_.make = std::move(make);
        binding_.deps = {};
        binding_.ownedWhenTransient = false;
    }

    template <class D, class A>
    void AddArgument(A&& value) {
        auto stored = std::make_shared<D>(std::forward<A>(value));
        binding_.args.push_back(detail::Arg{typeid(D), stored.get()});
        binding_.argValues.push_back(std::move(stored));
    }

    detail::Binding& binding_;
};

// BindFactory<F>(): F derives from Factory<R, A...>; the factory is a single,
// each Create makes a new product. The default source (plain products) is
// FromNew, whose product constructor gets Create's arguments by type.
template <class F, class R, class... A>
class FactoryBuilder<F, detail::TypeList<R, A...>> {
    using CreateFn = std::function<void*(A...)>;  // plain products are handed over

public:
    FactoryBuilder& FromNew() {
        static_assert(detail::Newable<R>, "the product cannot be made with new");
        Open();
        SetCreate(
            [](Container& c) -> CreateFn {
                return [&c](A... args) -> void* {
                    const auto view = ArgsOf(args...);
                    return c.New<R>(view);
                };
            },
            detail::DepsOf(typename detail::InjectListOf<R>::type{}), true);
        return *this;
    }
    // Create's arguments go to the product's Construct by type.
    FactoryBuilder& FromNewComponentOnNewGameObject() {
        Open();
        SetCreate(
            [](Container& c) -> CreateFn {
                return [&c](A... args) -> void* {
                    const auto view = ArgsOf(args...);
                    return &c.NewComponent<R>(view, nullptr);
                };
            },
            detail::ConstructDepsOf<R>(), true);
        return *this;
    }
    // makeRoot(Scene&, args...) makes the new object tree (for example from
    // a template given to Create) in the scene it is handed; the tree is
    // injected and its R component returned.
    template <class M>
    FactoryBuilder& FromComponentInNewObject(M makeRoot) {
        Open();
        SetCreate(
            [makeRoot = std::move(makeRoot)](Container& c) -> CreateFn {
                return [&c, makeRoot](A... args) mutable -> void* {
                    return &c.ComponentInNewObject<R>(
                        [&](Scene& scene) -> GameObject& {
                            return ToObject(makeRoot(scene, std::forward<A>(args)...));
                        },
                        nullptr, [] { return "The object made for '" + TypeName<F>() + "'"; });
                };
            },
            {}, false);
        return *this;
    }
    // Create(path) makes a new instance of the object template at path.
    FactoryBuilder& FromComponentInNewTemplate() {
        static_assert(sizeof...(A) == 1 && (std::is_convertible_v<A, std::string> && ...),
                      "Create must take one resource path");
        Open();
        SetCreate(
            [](Container& c) -> CreateFn {
                return [&c](A... path) -> void* {
                    return &c.ComponentFromTemplate<R>(std::string(path...), nullptr);
                };
            },
            {}, false);
        return *this;
    }
    // method(Container&, args...) or method(args...) returns the product.
    template <class M>
    FactoryBuilder& FromMethod(M method) {
        Open();
        SetCreate(
            [method = std::move(method)](Container& c) -> CreateFn {
                return [&c, method](A... args) mutable -> void* {
                    return ProductOf(detail::CallMethod(method, c, std::forward<A>(args)...));
                };
            },
            {}, false);
        return *this;
    }

private:
    friend class Container;

    explicit FactoryBuilder(detail::Binding& binding) : binding_(binding) {}

    static std::array<detail::Arg, sizeof...(A)> ArgsOf(A&... args) {
        return {detail::Arg{typeid(std::decay_t<A>),
                            const_cast<void*>(static_cast<const void*>(&args))}...};
    }
    // Components stay with their scene; plain products go to Create's caller.
    template <class Result>
    static void* ProductOf(Result&& result) {
        using D = std::remove_cvref_t<Result>;
        if constexpr (std::is_base_of_v<Object, R>) {
            static_assert(std::is_same_v<D, R*> || std::is_lvalue_reference_v<Result>,
                          "a component factory's method returns R& or R*");
            R* p;
            if constexpr (std::is_pointer_v<D>)
                p = result;
            else
                p = &result;
            if (!p) detail::ThrowReturnedNothing(typeid(R));
            return p;
        } else {
            static_assert(std::is_same_v<D, std::unique_ptr<R>>,
                          "a factory's method returns std::unique_ptr<R>");
            if (!result) detail::ThrowReturnedNothing(typeid(R));
            return result.release();
        }
    }
    static GameObject& ToObject(GameObject& o) { return o; }
    static GameObject& ToObject(GameObject* o) {
        if (!o) detail::ThrowReturnedNothing(typeid(GameObject));
        return *o;
    }

    void Open() const { detail::EnsureOpen(binding_); }

    void Target() {
        static_assert(std::is_base_of_v<Factory<R, A...>, F>);
        binding_.concrete = typeid(F);
        binding_.contracts = {detail::ContractOf<F, F>()};
        binding_.product = typeid(R);
        if constexpr (detail::Newable<R>) FromNew();
    }

    // Each Create runs in the container that owns the factory.
    void SetCreate(std::function<CreateFn(Container&)> makeCreate,
                   std::span<const detail::DepInfo> productDeps, bool argsToProduct) {
        static_assert(detail::Newable<F>,
                      "a factory is made with new from what F::Inject declares");
        binding_.make = [makeCreate = std::move(makeCreate)](Container& c, std::type_index,
                                                             detail::ArgView args) {
            F* factory = c.New<F>(args);
            detail::FactoryAccess::SetCreate<R, A...>(*factory, makeCreate(c));
            return detail::Made{factory, &detail::Delete<F>};
        };
        binding_.deps = detail::DepsOf(typename detail::InjectListOf<F>::type{});
        binding_.productDeps = productDeps;
        binding_.productArgs.clear();
        if (argsToProduct) (binding_.productArgs.push_back(typeid(std::decay_t<A>)), ...);
    }

    detail::Binding& binding_;
};

// BindMemoryPool<P>(): P derives from MemoryPool<V, A...>; the pool is a
// single and makes its items like a factory's products.
template <class P, class V, class... A>
class PoolBuilder<P, detail::TypeList<V, A...>> {
    using Made = typename MemoryPool<V, A...>::Made;
    using CreateFn = std::function<Made()>;

public:
    PoolBuilder& WithInitialSize(size_t count) {
        Open();
        settings_->initialSize = count;
        return *this;
    }
    // New items go under a root object of this name in the container's scene.
    PoolBuilder& UnderTransformGroup(std::string name) {
        Open();
        settings_->group = std::move(name);
        return *this;
    }
    PoolBuilder& FromNew() {
        static_assert(detail::Newable<V>, "the item cannot be made with new");
        Open();
        SetCreate([](Container& c, const std::string*) -> CreateFn {
            return [&c] { return std::unique_ptr<V>(c.New<V>({})); };
        });
        binding_.productDeps = detail::DepsOf(typename detail::InjectListOf<V>::type{});
        return *this;
    }
    PoolBuilder& FromNewComponentOnNewGameObject() {
        Open();
        SetCreate([](Container& c, const std::string* group) -> CreateFn {
            return [&c, group] { return &c.NewComponent<V>({}, group); };
        });
        binding_.productDeps = detail::ConstructDepsOf<V>();
        return *this;
    }
    PoolBuilder& FromComponentInNewTemplate(std::string path) {
        Open();
        SetCreate([path = std::move(path)](Container& c, const std::string* group) -> CreateFn {
            return [&c, group, path] { return &c.ComponentFromTemplate<V>(path, group); };
        });
        return *this;
    }
    // makeRoot(Scene&) makes each item's object tree, for items built in
    // code: the tree goes under the group, is injected, and its V component
    // is the item.
    template <class M>
    PoolBuilder& FromComponentInNewObject(M makeRoot) {
        static_assert(std::is_base_of_v<Component, V>, "V must be a component");
        Open();
        SetCreate(
            [makeRoot = std::move(makeRoot)](Container& c, const std::string* group) -> CreateFn {
                return [&c, group, makeRoot]() mutable -> Made {
                    return &c.ComponentInNewObject<V>(
                        [&](Scene& scene) -> GameObject& { return makeRoot(scene); }, group,
                        [] { return "The object made for '" + TypeName<P>() + "'"; });
                };
            });
        return *this;
    }
    // method(Container&) or method() returns a new item.
    template <class M>
    PoolBuilder& FromMethod(M method) {
        Open();
        SetCreate([method = std::move(method)](Container& c, const std::string*) -> CreateFn {
            return [&c, method]() mutable -> Made { return detail::CallMethod(method, c); };
        });
        return *this;
    }

private:
    friend class Container;

    struct Settings {
        size_t initialSize = 0;
        std::string group;
    };

    explicit PoolBuilder(detail::Binding& binding)
        : binding_(binding), settings_(std::make_shared<Settings>()) {}

    void Open() const { detail::EnsureOpen(binding_); }

    void Target() {
        static_assert(std::is_base_of_v<MemoryPool<V, A...>, P>);
        binding_.concrete = typeid(P);
        binding_.contracts = {detail::ContractOf<P, P>()};
        binding_.product = typeid(V);
        if constexpr (detail::Newable<V>) FromNew();
    }

    // The settings are read when the pool is made, so they may follow the source.
    void SetCreate(std::function<CreateFn(Container&, const std::string*)> makeCreate) {
        static_assert(detail::Newable<P>, "a pool is made with new from what P::Inject declares");
        binding_.make = [makeCreate = std::move(makeCreate), settings = settings_](
                            Container& c, std::type_index, detail::ArgView args) {
            std::unique_ptr<P> pool(c.New<P>(args));
            const std::string* group = settings->group.empty() ? nullptr : &settings->group;
            detail::PoolAccess::SetCreate<V, A...>(*pool, makeCreate(c, group));
            pool->ExpandBy(settings->initialSize);
            return detail::Made{pool.release(), &detail::Delete<P>};
        };
        binding_.deps = detail::DepsOf(typename detail::InjectListOf<P>::type{});
        binding_.productDeps = {};
    }

    detail::Binding& binding_;
    std::shared_ptr<Settings> settings_;
};

template <class... C>
auto Container::Bind() {
    static_assert(sizeof...(C) > 0, "Bind needs a type");
    using First = typename detail::FirstOf<C...>::type;
    BindingBuilder<First, detail::TypeList<C...>> builder(AddBinding());
    builder.Target();
    return builder;
}

template <class T>
auto Container::BindInterfacesTo() {
    using Contracts = typename detail::Concat<typename detail::DeclaredInterfaces<T>::type,
                                              detail::LifecycleOf<T>>::type;
    BindingBuilder<T, Contracts> builder(AddBinding());
    builder.Target();
    return builder;
}

template <class T>
auto Container::BindInterfacesAndSelfTo() {
    using Contracts =
        typename detail::Concat<detail::TypeList<T>, typename detail::DeclaredInterfaces<T>::type,
                                detail::LifecycleOf<T>>::type;
    BindingBuilder<T, Contracts> builder(AddBinding());
    builder.Target();
    return builder;
}

template <class F>
auto Container::BindFactory() {
    using Signature = decltype(detail::FactorySignature(static_cast<const F*>(nullptr)));
    FactoryBuilder<F, Signature> builder(AddBinding());
    builder.Target();
    return builder;
}

template <class P>
auto Container::BindMemoryPool() {
    using Signature = decltype(detail::PoolSignature(static_cast<const P*>(nullptr)));
    PoolBuilder<P, Signature> builder(AddBinding());
    builder.Target();
    return builder;
}

}  // namespace engine::di
