#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One mission of the mission table: a goal of a type, its target and its reward.
class RefMission : public RefBase {
public:
    int32_t MissionId = 0;
    int32_t IsActive = 0;
    Kestrel::MissionType MissionType = {};
    int32_t Condition = 0;
    std::string Desc;
    Kestrel::RewardType RewardType = {};
    int32_t RewardValue = 0;

    static RefCache<int32_t, RefMission> cacheMap;

    std::string GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefMission> GetRef(int32_t key);
};

}  // namespace Kestrel
