#pragma once
// One way of unlocking a good. Unlock answers whether this service takes
// charge of the good; when it does, the callback (if any) reports the
// outcome, now or later. A null good (one the inventory does not hold) is
// never taken.
#include <memory>

#include "common/shop/IGood.h"
#include "common/shop/IShop.h"

namespace QuillonCommon::Shop {

class IUnlockService {
public:
    virtual ~IUnlockService() = default;
    virtual bool Unlock(std::shared_ptr<const IGood> item, UnlockCallback callback) = 0;
};

class IUnlockManager : public IUnlockService {
public:
    virtual bool IsLocked(const IGood& item) const = 0;
};

}  // namespace QuillonCommon::Shop
