/*
 * Fills a mission row from one table line and looks missions up by key in the shared cache.
 */
#include "refdata/tables/RefMission.h"

#include "engine/core/Log.h"

namespace Kestrel {

RefCache<int32_t, RefMission> RefMission::cacheMap;

void RefMission::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    MissionId = GetInt("MissionId");
    // Kept as the plain integer from the table; GetRef does not test it, so inactive missions are
    // returned as well.
    IsActive = GetInt("IsActive");
    MissionType = GetEnum<Kestrel::MissionType>("MissionType");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<Kestrel::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}

std::shared_ptr<const RefMission> RefMission::GetRef(int32_t key) {
    auto row = cacheMap.Get(key);
    if (!row) engine::Log::Error("error RefMission key:{}", key);
    return row;
}

}  // namespace Kestrel
