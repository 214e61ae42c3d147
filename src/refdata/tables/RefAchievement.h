#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One per-factory achievement: a number of products to make, optionally on one floor, and its profit bonus.
class RefAchievement : public RefBase {
public:
    int32_t Index = 0;
    int32_t FactoryID = 0;
    std::string Desc;
    int32_t FloorID = 0;
    int32_t Condition = 0;
    float Difficulty = 0.0f;
    float Profit = 0.0f;

    static RefCache<int32_t, RefAchievement> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefAchievement> GetRef(int32_t key);
};

}  // namespace Kestrel
