#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One item of the diamond shop: its kind, its price in diamonds (`Param`) and its amount (`Value`).
class RefShop : public RefBase {
public:
    int32_t ItemId = 0;
    Kestrel::ItemType ItemType = {};
    int32_t Param = 0;
    int32_t Value = 0;
    std::string Desc;

    static RefCache<int32_t, RefShop> cacheMap;

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefShop> GetRef(int32_t key);
};

}  // namespace Kestrel
