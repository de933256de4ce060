#pragma once
// The configured goods with their locked state, kept in step with the
// player's inventory between Initialize and Dispose.
#include <memory>
#include <vector>

#include "common/shop/IGood.h"
#include "engine/events/Event.h"

namespace QuillonCommon::Shop {

class IGoodsInventory {
public:
    virtual ~IGoodsInventory() = default;
    virtual const std::vector<std::shared_ptr<const IGood>>& Inventory() const = 0;
    virtual engine::Event<>& OnInventoryUpdated() = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

}  // namespace QuillonCommon::Shop
