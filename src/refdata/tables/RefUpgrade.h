#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One levelled upgrade ("research") of the upgrade module: its bonus kind, step per level and price curve.
class RefUpgrade : public RefBase {
public:
    int32_t Index = 0;
    int32_t FactoryID = 0;
    Kestrel::UpgradeType UpgradeType = {};
    std::string Name;
    std::string IconStr;
    std::string Desc;
    int32_t BaseCost = 0;
    float Profit = 0.0f;
    Kestrel::ProfitType ProfitType = {};
    int32_t Max = 0;
    float GrindRate = 0.0f;

    static RefCache<int32_t, RefUpgrade> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefUpgrade> GetRef(int32_t key);
    // The icon sprite's resource path, when the sprite exists.
    std::optional<std::string> Icon() const;
};

}  // namespace Kestrel
