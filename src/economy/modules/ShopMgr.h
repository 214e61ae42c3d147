#pragma once

#include <map>
#include <memory>
#include <vector>
#include "framework/util/FeatureSwitch.h"

#include "economy/modules/ShopItemInfo.h"
#include "framework/singleton/LogicSingleton.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// The diamond shop: cash (income time warps) and profit boosts for diamonds. Off in this game.
class ShopMgr : public LogicSingleton<ShopMgr> {
public:
    using ItemList = std::vector<std::shared_ptr<ShopItemInfo>>;

    static inline FeatureSwitch IsEnabled;

    // One item per shop row, grouped by item type in table order.
    void Init() override;
    void Clear();
    // The items of a type; an empty list when there are none.
    ItemList GetTypeList(ItemType itemType) const;

    std::map<ItemType, ItemList> mItemInfoDic;
};

}  // namespace Kestrel
