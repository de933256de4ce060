#pragma once
// A factory the container makes and binds as a single: Create(args...) makes
// a new product with its dependencies injected. Plain products are handed
// over as std::unique_ptr (the caller owns them); components are returned by
// reference (their scene owns them). Declare one per product, for example
//
//   class Ball : public Component, public di::Injectable<Ball> {
//   public:
//       class Factory : public di::Factory<Ball, const ObjectTemplate&> {};
//   };
//
// and say where products come from when binding it (Container::BindFactory).
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "engine/di/CompositionError.h"
#include "engine/di/Dependency.h"
#include "engine/di/TypeName.h"

namespace engine::di {

namespace detail {
struct FactoryAccess;
}

template <class TResult, class... TArgs>
class Factory {
public:
    using Result = TResult;

    virtual ~Factory() = default;

    // A template only so that TResult may still be incomplete where the
    // factory is declared (nested in its product).
    template <class R = TResult>
    decltype(auto) Create(TArgs... args) const {
        if (!create_)
            throw CompositionError("'" + TypeName(typeid(*this)) + "' was not made by a container");
        R* product = static_cast<R*>(create_(std::forward<TArgs>(args)...));
        if constexpr (std::is_base_of_v<Object, R>)
            return *product;
        else
            return std::unique_ptr<R>(product);
    }

private:
    friend struct detail::FactoryAccess;
    // Gives the new product; the caller takes ownership of plain products.
    std::function<void*(TArgs...)> create_;
};

namespace detail {

struct FactoryAccess {
    template <class R, class... A>
    static void SetCreate(Factory<R, A...>& factory, std::function<void*(A...)> create) {
        factory.create_ = std::move(create);
    }
};

template <class R, class... A>
TypeList<R, A...> FactorySignature(const Factory<R, A...>*);

}  // namespace detail
}  // namespace engine::di
