/*
 * Fills an achievement row from one table line and looks rows up in the shared cache.
 */
#include "refdata/tables/RefAchievement.h"

#include "engine/core/Log.h"

namespace Kestrel {

RefCache<int32_t, RefAchievement> RefAchievement::cacheMap;

void RefAchievement::LoadByLine(const TableRow& value, int32_t lineNumber) {
    // The getters below receive only a column name, so the base call, which is handed the row, has
    // to come first.
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    Desc = GetString("Desc");
    FloorID = GetInt("FloorID");
    Condition = GetInt("Condition");
    Difficulty = GetFloat("Difficulty");
    Profit = GetFloat("Profit");
}

std::shared_ptr<const RefAchievement> RefAchievement::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefAchievement key:{}", key);
    return row;
}

}  // namespace Kestrel
