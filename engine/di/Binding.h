#pragma once
// Internal to the container: one binding as the builders leave it (which
// types it serves, where instances come from, how long they live) and the
// single instance once it is made.
#include <functional>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/Dependency.h"

namespace engine::di {

class Container;

namespace detail {

enum class Lifetime : uint8_t { Single, Transient };

// What a source produced.
struct Made {
    Made() = default;
    explicit Made(void* p, void (*d)(void*) = nullptr, std::shared_ptr<void> s = {})
        : ptr(p), destroy(d), share(std::move(s)) {}

    void* ptr = nullptr;               // the concrete instance
    void (*destroy)(void*) = nullptr;  // set when whoever receives `ptr` owns it
    std::shared_ptr<void> share;       // set when the instance is shared with another owner
};

template <class T>
void Delete(void* p) {
    delete static_cast<T*>(p);
}

// One type the binding serves.
struct Contract {
    std::type_index type;
    void* (*cast)(void*);  // concrete* to contract*
    bool deletable;        // deleting through the contract type is sound
};

template <class T, class C>
Contract ContractOf() {
    return Contract{typeid(C), [](void* p) -> void* { return static_cast<C*>(static_cast<T*>(p)); },
                    std::is_same_v<T, C> || std::has_virtual_destructor_v<C>};
}

using MakeFn = std::function<Made(Container& owner, std::type_index requester, ArgView args)>;

struct Binding {
    Container* owner = nullptr;
    std::type_index concrete = typeid(void);
    std::vector<Contract> contracts;
    MakeFn make;
    bool ownedWhenTransient = false;       // a transient instance belongs to its receiver
    Object* (*asObject)(void*) = nullptr;  // engine objects: singles are checked for liveness
    Lifetime lifetime = Lifetime::Single;
    bool nonLazy = false;
    bool finalized = false;
    std::span<const DepInfo> deps;  // what making an instance asks the container for
    std::vector<std::shared_ptr<void>> argValues;
    std::vector<Arg> args;
    std::vector<std::type_index> whenInjectedInto;
    std::vector<std::function<void(Container&, void*)>> onInstantiated;
    // A factory's or pool's products, checked when the container is built.
    std::type_index product = typeid(void);
    std::span<const DepInfo> productDeps;
    std::vector<std::type_index> productArgs;

    void* instance = nullptr;  // the single, once made
    ObjectId objectId;
    bool creating = false;

    bool YieldsOwned() const { return lifetime == Lifetime::Transient && ownedWhenTransient; }
    bool Accepts(std::type_index requester) const {
        for (std::type_index t : whenInjectedInto)
            if (t == requester) return true;
        return false;
    }
};

}  // namespace detail
}  // namespace engine::di
