#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One prize of the spin wheel, drawn with a chance proportional to `Probability`.
class RefSpin : public RefBase {
public:
    int32_t Index = 0;
    Kestrel::RewardType RewardType = {};
    int32_t Value = 0;
    int32_t Probability = 0;

    static RefCache<int32_t, RefSpin> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefSpin> GetRef(int32_t key);
};

}  // namespace Kestrel
