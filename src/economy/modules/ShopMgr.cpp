/*
 * Builds the shop's items from the RefShop table and looks them up by type.
 */
#include "economy/modules/ShopMgr.h"

namespace Kestrel {

void ShopMgr::Init() {
    // Items are appended, so a second Init without Clear would list them twice.
    for (const auto& [id, row] : RefShop::cacheMap)
        if (row) mItemInfoDic[row->ItemType].push_back(std::make_shared<ShopItemInfo>(row));
    IsEnabled = true;
}

void ShopMgr::Clear() {
    mItemInfoDic.clear();
}

ShopMgr::ItemList ShopMgr::GetTypeList(ItemType itemType) const {
    auto it = mItemInfoDic.find(itemType);
    return it == mItemInfoDic.end() ? ItemList{} : it->second;
}

}  // namespace Kestrel
