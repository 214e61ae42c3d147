/*
 * Reads spin prizes from table lines and looks them up by key; the draw itself is not made here.
 */
#include "refdata/tables/RefSpin.h"

#include "engine/core/Log.h"

namespace Kestrel {

RefCache<int32_t, RefSpin> RefSpin::cacheMap;

void RefSpin::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Index = GetInt("Index");
    RewardType = GetEnum<Kestrel::RewardType>("RewardType");
    Value = GetInt("Value");
    // Stored as read, with no check on its sign or on the total over the rows.
    Probability = GetInt("Probability");
}

std::shared_ptr<const RefSpin> RefSpin::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefSpin key:{}", key);
    return row;
}

}  // namespace Kestrel
