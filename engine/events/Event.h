#pragma once
// Event<Args...>: the one multicast callback type of the game.
//
//   Event<int> onScore;
//   onScore.Subscribe(this, &Hud::OnScoreHandler);   // identified by (this, method)
//   auto token = onScore.Subscribe([](int s) {...});  // removed with Unsubscribe(token)
//   onScore(10);
//
// Subscribing a target and method that are already there moves them to the
// end instead of adding them twice; unsubscribing a missing one does nothing.
// Raising walks the list as it was when raising began, so handlers may
// subscribe or unsubscribe while it runs. The list is replaced, never edited
// in place, so a raise in progress is never disturbed. A handler whose target
// is an engine object that has been destroyed is skipped.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Names a lambda subscription so it can be removed again.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    template <class T, class R, class... P>
    void Subscribe(T* target, R (T::*method)(P...)) {
        Entry e = MakeEntry(target, method);
        e.call = [target, method](Args... args) { (target->*method)(args...); };
        Replace([&](List& list) {
            EraseMatching(list, e.key);
            list.push_back(std::move(e));
        });
    }
    template <class T, class R, class... P>
    void Unsubscribe(T* target, R (T::*method)(P...)) {
        const Key key = MakeEntry(target, method).key;
        if (!Contains(key)) return;
        Replace([&](List& list) { EraseMatching(list, key); });
    }
    template <class T, class R, class... P>
    bool IsSubscribed(T* target, R (T::*method)(P...)) const {
        return Contains(MakeEntry(target, method).key);
    }

    EventToken Subscribe(Callback callback) {
        Entry e;
        e.key.token = ++NextToken();
        e.call = std::move(callback);
        const EventToken token{e.key.token};
        Replace([&](List& list) { list.push_back(std::move(e)); });
        return token;
    }
    void Unsubscribe(EventToken token) {
        if (!token) return;
        Key key;
        key.token = token.id;
        if (!Contains(key)) return;
        Replace([&](List& list) { EraseMatching(list, key); });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.hasLiveness && !Object::Find(e.liveness)) continue;
            e.call(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { list_.reset(); }
    size_t Count() const { return list_ ? list_->size() : 0; }

private:
    struct Key {
        const void* target = nullptr;
        std::type_index type = typeid(void);
        unsigned char method[2 * sizeof(void*)] = {};
        uint64_t token = 0;
        bool operator==(const Key& o) const {
            return target == o.target && type == o.type && token == o.token &&
                   std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        Key key;
        Callback call;
        ObjectId liveness;
        bool hasLiveness = false;
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static Entry MakeEntry(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method), "unsupported method pointer");
        Entry e;
        e.key.target = target;
        e.key.type = typeid(M);
        std::memcpy(e.key.method, &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            e.liveness = static_cast<const Object*>(target)->Id();
            e.hasLiveness = true;
        }
        return e;
    }
    static void EraseMatching(List& list, const Key& key) {
        std::erase_if(list, [&](const Entry& e) { return e.key == key; });
    }
    bool Contains(const Key& key) const {
        if (!list_) return false;
        for (const Entry& e : *list_)
            if (e.key == key) return true;
        return false;
    }
    template <class Edit>
    void Replace(Edit&& edit) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        edit(*next);
        list_ = std::move(next);
    }
    static uint64_t& NextToken() {
        static uint64_t next = 0;
        return next;
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine
