#pragma once
// A pool the container makes and binds as a single: Spawn takes an idle item
// (or makes a new one, injected like any product) and Despawn gives it back.
// Items made for the initial size are ready before the first Spawn. Pooled
// components are deactivated while idle and activated when spawned; a pool
// hands Spawn's arguments to Reinitialize, which a subclass overrides:
//
//   class AchievementItemMemoryPool
//       : public di::MemoryPool<AchievementItem, const AchievementData&, const TaskData&> {
//       void Reinitialize(AchievementItem& item, const AchievementData& d,
//                         const TaskData& t) override { item.Draw(d, t); }
//   };
//
// Plain items belong to the pool; component items belong to their scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/CompositionError.h"
#include "engine/di/Dependency.h"
#include "engine/di/TypeName.h"

namespace engine::di {

namespace detail {
struct PoolAccess;
}

template <class TValue, class... TArgs>
class MemoryPool {
    static constexpr bool kComponents = std::is_base_of_v<Component, TValue>;

public:
    using Value = TValue;
    // What the container's item maker returns.
    using Made = std::conditional_t<kComponents, TValue*, std::unique_ptr<TValue>>;

    virtual ~MemoryPool() = default;

    TValue& Spawn(TArgs... args) {
        TValue* item = TakeIdle();
        if (!item) item = &CreateItem();
        active_.insert(KeyOf(*item));
        OnSpawned(*item);
        Reinitialize(*item, args...);
        return *item;
    }

    // Giving back an item twice, or one from elsewhere, would let two users
    // hold the same item, so it is refused.
    void Despawn(TValue& item) {
        if (active_.erase(KeyOf(item)) == 0)
            throw CompositionError("'" + TypeName<TValue>() +
                                   "' was despawned twice or does not belong to this pool");
        OnDespawned(item);
        idle_.push_back(HandleOf(item));
    }

    void ExpandBy(size_t count) {
        for (size_t i = 0; i < count; ++i) idle_.push_back(HandleOf(CreateItem()));
    }

    size_t NumActive() const { return active_.size(); }
    size_t NumInactive() const {
        size_t n = 0;
        for (const Handle& h : idle_) n += Live(h) ? 1 : 0;
        return n;
    }
    size_t NumTotal() const { return NumActive() + NumInactive(); }

protected:
    virtual void OnCreated(TValue& item) {
        if constexpr (kComponents) item.gameObject().SetActive(false);
    }
    virtual void OnSpawned(TValue& item) {
        if constexpr (kComponents) item.gameObject().SetActive(true);
    }
    virtual void OnDespawned(TValue& item) {
        if constexpr (kComponents) item.gameObject().SetActive(false);
    }
    virtual void Reinitialize(TValue& /*item*/, TArgs... /*args*/) {}

private:
    friend struct detail::PoolAccess;
    using Handle = std::conditional_t<kComponents, Ref<TValue>, TValue*>;

    static Handle HandleOf(TValue& item) { return Handle(&item); }
    static TValue* Live(const Handle& h) {
        if constexpr (kComponents)
            return h.Get();
        else
            return h;
    }
    static uint64_t KeyOf(TValue& item) {
        if constexpr (kComponents) {
            const ObjectId id = item.Id();
            return uint64_t{id.index} << 32 | id.generation;
        } else {
            return reinterpret_cast<uintptr_t>(&item);
        }
    }

    // Idle components destroyed by someone else are skipped.
    TValue* TakeIdle() {
        while (!idle_.empty()) {
            Handle h = idle_.back();
            idle_.pop_back();
            if (TValue* item = Live(h)) return item;
        }
        return nullptr;
    }

    TValue& CreateItem() {
        if (!create_)
            throw CompositionError("'" + TypeName(typeid(*this)) + "' was not made by a container");
        Made made = create_();
        TValue& item = *made;
        if constexpr (!kComponents) owned_.push_back(std::move(made));
        OnCreated(item);
        return item;
    }

    std::function<Made()> create_;
    std::vector<Handle> idle_;
    std::unordered_set<uint64_t> active_;
    std::vector<std::unique_ptr<TValue>> owned_;
};

namespace detail {

struct PoolAccess {
    template <class V, class... A>
    static void SetCreate(MemoryPool<V, A...>& pool,
                          std::function<typename MemoryPool<V, A...>::Made()> create) {
        pool.create_ = std::move(create);
    }
};

template <class V, class... A>
TypeList<V, A...> PoolSignature(const MemoryPool<V, A...>*);

}  // namespace detail
}  // namespace engine::di
