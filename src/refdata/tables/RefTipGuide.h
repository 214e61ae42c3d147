#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One guide tip pointing the player at another feature; `Time` is the least seconds between two guides of its
// type.
class RefTipGuide : public RefBase {
public:
    int32_t Index = 0;
    Kestrel::TipGuideType TipGuideType = {};
    std::string IconStr;
    std::string TitleIconStr;
    std::string Desc;
    float Time = 0.0f;

    static RefCache<int32_t, RefTipGuide> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The cached row, or nullptr (logged) when the key has none.
    static std::shared_ptr<const RefTipGuide> GetRef(int32_t key);
    // The icon sprite's resource path, when the sprite exists.
    std::optional<std::string> Icon() const;
    std::optional<std::string> TitleIcon() const;
};

}  // namespace Kestrel
