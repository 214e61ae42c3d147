/*
 * Reads upgrade rows from table lines, looks them up by key and resolves their icons on request.
 * The cost, profit and limit columns are only stored here; no price or bonus is computed.
 */
#include "refdata/tables/RefUpgrade.h"

#include "engine/core/Log.h"
#include "refdata/RefIcon.h"

namespace Kestrel {

RefCache<int32_t, RefUpgrade> RefUpgrade::cacheMap;

void RefUpgrade::LoadByLine(const TableRow& value, int32_t lineNumber) {
    // Must stay ahead of the getters, which name a column but are not given the row.
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    UpgradeType = GetEnum<Kestrel::UpgradeType>("UpgradeType");
    Name = GetString("Name");
    IconStr = GetResourceName("IconStr");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetEnum<Kestrel::ProfitType>("ProfitType");
    Max = GetInt("Max");
    GrindRate = GetFloat("GrindRate");
}

std::shared_ptr<const RefUpgrade> RefUpgrade::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefUpgrade key:{}", key);
    return row;
}

std::optional<std::string> RefUpgrade::Icon() const {
    // The result is not kept in the row, so repeated calls repeat the look-up.
    return LoadRefIcon(IconStr);
}

}  // namespace Kestrel
