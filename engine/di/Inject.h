#pragma once
// How a class tells the container what it needs, once, next to its constructor:
//
//   class MainScreenWindowModel {
//   public:
//       using Inject = di::Inject<PlayerProgressContainer&>;
//       explicit MainScreenWindowModel(PlayerProgressContainer& progress);
//   };
//
// and which interfaces "bind with its interfaces" registers it under, beside
// the container's lifecycle contracts, which are found on their own:
//
//   using Interfaces = di::Interfaces<ILevelInformator, ILevelControllable>;
//
// A dependency is asked for in one of these forms; the form says who owns it:
//   T& / const T&         a single (or an instance, a scene component): someone else owns it
//   T                     a copy of such an instance, or a value given with WithArguments
//   std::unique_ptr<T>    a new transient instance: the receiver owns it
//   Ref<T>                a single engine object, as a handle that reads empty once it is gone
//   std::vector<T*>       every binding of T visible from the container, owned elsewhere
//   Container&            the container that makes the instance
// Components are injected through a Construct(...) method taking the same forms.
namespace engine::di {

template <class... Dependencies>
struct Inject {};

template <class... Contracts>
struct Interfaces {};

}  // namespace engine::di
