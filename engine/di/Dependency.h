#pragma once
// Internal to the container: what each dependency form of Inject.h asks the
// container for, how a resolved dependency is held until it is passed on, and
// how given arguments are matched to a class's dependencies.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/Inject.h"

namespace engine::di {

class Container;

namespace detail {

template <class... Ts>
struct TypeList {};

enum class Need : uint8_t {
    Shared,     // an instance someone else owns
    Owned,      // a new transient instance for the receiver
    All,        // every shared binding of the type
    Container,  // the container itself
};

struct DepInfo {
    std::type_index type;  // the bound type asked for
    Need need;
    bool fromArgs;  // an argument of exactly this type may supply it
};

// A value given to the container for one construction (WithArguments, a factory's Create).
struct Arg {
    std::type_index type;
    void* ptr;
};
using ArgView = std::span<const Arg>;

template <class T>
struct RefSlot {
    T* ptr;
    T& Get() { return *ptr; }
};
template <class T>
struct ValueSlot {
    std::optional<T> value;
    T Get() { return std::move(*value); }
};
template <class T>
struct OwnedSlot {
    std::unique_ptr<T> ptr;
    std::unique_ptr<T> Get() { return std::move(ptr); }
};
template <class T>
struct HandleSlot {
    Ref<T> ref;
    Ref<T> Get() { return ref; }
};
template <class T>
struct ListSlot {
    std::vector<T*> items;
    std::vector<T*> Get() { return std::move(items); }
};
struct ContainerSlot {
    Container* container;
    Container& Get() { return *container; }
};

template <class P>
struct DepTraits {
    using Base = std::remove_cv_t<P>;
    static_assert(!std::is_pointer_v<Base>, "ask for T& (or Ref<T> for engine objects), not T*");
    static_assert(std::is_copy_constructible_v<Base>,
                  "a dependency taken by value must be copyable; ask for T& instead");
    static constexpr Need kNeed = Need::Shared;
    static constexpr bool kFromArgs = true;
    using Slot = ValueSlot<Base>;
    static Slot From(Base* p) { return Slot{*p}; }
};
template <class T>
struct DepTraits<T&> {
    using Base = std::remove_cv_t<T>;
    static constexpr Need kNeed = Need::Shared;
    static constexpr bool kFromArgs = true;
    using Slot = RefSlot<T>;
    static Slot From(Base* p) { return Slot{p}; }
};
template <class T>
struct DepTraits<T&&> {
    static_assert(sizeof(T) == 0, "ask for T&, T or std::unique_ptr<T>, not T&&");
};
template <class T>
struct DepTraits<std::unique_ptr<T>> {
    using Base = std::remove_cv_t<T>;
    static constexpr Need kNeed = Need::Owned;
    static constexpr bool kFromArgs = false;
    using Slot = OwnedSlot<T>;
};
template <class T>
struct DepTraits<Ref<T>> {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> is for engine objects; ask for T&");
    using Base = std::remove_cv_t<T>;
    static constexpr Need kNeed = Need::Shared;
    static constexpr bool kFromArgs = false;
    using Slot = HandleSlot<T>;
    static Slot From(Base* p) { return Slot{Ref<T>(p)}; }
};
template <class T>
struct DepTraits<std::vector<T*>> {
    using Base = std::remove_cv_t<T>;
    static constexpr Need kNeed = Need::All;
    static constexpr bool kFromArgs = false;
    using Slot = ListSlot<T>;
};
template <class T>
struct DepTraits<const std::vector<T*>&> : DepTraits<std::vector<T*>> {};
template <>
struct DepTraits<Container&> {
    using Base = Container;
    static constexpr Need kNeed = Need::Container;
    static constexpr bool kFromArgs = false;
    using Slot = ContainerSlot;
};

template <class... P>
std::span<const DepInfo> DepsOf(Inject<P...>) {
    static const std::array<DepInfo, sizeof...(P)> deps{DepInfo{
        typeid(typename DepTraits<P>::Base), DepTraits<P>::kNeed, DepTraits<P>::kFromArgs}...};
    return deps;
}

// The constructor dependencies a class declares (none if it declares nothing).
template <class T>
concept DeclaresInject = requires { typename T::Inject; };
template <class T>
struct InjectListOf {
    using type = Inject<>;
};
template <DeclaresInject T>
struct InjectListOf<T> {
    using type = typename T::Inject;
};

template <class T, class L>
struct ConstructibleFrom : std::false_type {};
template <class T, class... P>
struct ConstructibleFrom<T, Inject<P...>> : std::is_constructible<T, P...> {};

// Classes the container can make with `new` from what they declare.
template <class T>
concept Newable = !std::is_abstract_v<T> && !std::is_base_of_v<Object, T> &&
                  ConstructibleFrom<T, typename InjectListOf<T>::type>::value;

// The parameters of a class's one Construct method.
template <class T>
concept HasConstruct = requires { &T::Construct; };
template <class C, class R, class... P>
Inject<P...> ConstructSignature(R (C::*)(P...));
template <class T>
using ConstructListOf = decltype(ConstructSignature(&T::Construct));

template <class T>
std::span<const DepInfo> ConstructDepsOf() {
    if constexpr (HasConstruct<T>)
        return DepsOf(ConstructListOf<T>{});
    else
        return {};
}

// For each dependency, the index of the argument that supplies it, or -1.
// Arguments go to dependencies by exact type, in order, each one once; the
// bit set of used arguments is returned.
template <class TypeAt>
uint64_t MatchArgs(std::span<const DepInfo> deps, size_t argCount, TypeAt typeAt,
                   std::span<int> out) {
    uint64_t used = 0;
    for (size_t i = 0; i < deps.size(); ++i) {
        out[i] = -1;
        if (!deps[i].fromArgs) continue;
        for (size_t j = 0; j < argCount && j < 64; ++j)
            if (!(used >> j & 1) && typeAt(j) == deps[i].type) {
                out[i] = static_cast<int>(j);
                used |= uint64_t{1} << j;
                break;
            }
    }
    return used;
}

}  // namespace detail
}  // namespace engine::di
