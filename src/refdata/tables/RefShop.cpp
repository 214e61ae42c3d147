/*
 * Reads shop items from table lines and looks them up by key in the shared cache.
 */
#include "refdata/tables/RefShop.h"

#include "engine/core/Log.h"

namespace Kestrel {

RefCache<int32_t, RefShop> RefShop::cacheMap;

void RefShop::LoadByLine(const TableRow& value, int32_t lineNumber) {
    // Hands the row to the base class before any column is asked for by name.
    RefBase::LoadByLine(value, lineNumber);
    ItemId = GetInt("ItemId");
    ItemType = GetEnum<Kestrel::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}

std::shared_ptr<const RefShop> RefShop::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefShop key:{}", key);
    return row;
}

}  // namespace Kestrel
