#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One gift tip (cash or gold product) of the tips module.
class RefTipGift : public RefBase {
public:
    int32_t Index = 0;
    Kestrel::TipGiftType TipGiftType = {};
    std::string IconStr;
    std::string Desc;

    static RefCache<int32_t, RefTipGift> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefTipGift> GetRef(int32_t key);
    // The icon sprite's resource path, when the sprite exists.
    std::optional<std::string> Icon() const;
};

}  // namespace Kestrel
