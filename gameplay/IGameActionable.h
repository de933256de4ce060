#pragma once
// The subscription face of gameplay callbacks. A callback is a target object
// and one of its methods; subscribing it again moves it to the end instead
// of adding it twice, and unsubscribing a missing one does nothing (the rule
// engine::Event keeps). A class offering several callbacks derives from
// several IGameActionable<...> and brings their Subscribe into scope; the
// method's parameters pick the right one. Implementations return their event
// from ActionEvent, whose tag keeps the overrides of several bases apart.
#include <type_traits>

#include "engine/events/Event.h"

namespace Gameplay {

template <class... Args>
class IGameActionable {
public:
    template <class T, class R, class... P>
    requires std::is_invocable_v<R (T::*)(P...), T*, Args...>
    void Subscribe(T* target, R (T::*method)(P...)) {
        ActionEvent(Tag{}).Subscribe(target, method);
    }
    template <class T, class R, class... P>
    requires std::is_invocable_v<R (T::*)(P...), T*, Args...>
    void Unsubscribe(T* target, R (T::*method)(P...)) {
        ActionEvent(Tag{}).Unsubscribe(target, method);
    }

protected:
    using Tag = std::type_identity<IGameActionable>;
    ~IGameActionable() = default;
    virtual engine::Event<Args...>& ActionEvent(Tag) = 0;
};

}  // namespace Gameplay
