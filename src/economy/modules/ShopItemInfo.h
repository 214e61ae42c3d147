#pragma once

#include <memory>

#include "refdata/tables/RefShop.h"

namespace Kestrel {

// One item of the diamond shop.
class ShopItemInfo {
public:
    explicit ShopItemInfo(std::shared_ptr<const RefShop> refShop) : mRefShop(std::move(refShop)) {}

    // The player has the item's price in diamonds.
    bool CanUnlocked() const;
    // Spends the price and grants the item: income for TimeWarp, the profit boost for the rest.
    void Unlock();

    std::shared_ptr<const RefShop> mRefShop;
};

}  // namespace Kestrel
