#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

namespace Kestrel {

// One factory (world). Ids beyond the last row loop over the table: factory 4 of a three-row
// table is served by row 1, relabelled with id 4.
class RefFactory : public RefBase {
public:
    int32_t Index = 0;
    // The board template: project resource path "Factory/" + this name.
    std::string PrefabName;
    Kestrel::FactoryType FactoryType = {};

    static RefCache<int32_t, RefFactory> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The row for any id ≥ 1: the cached row itself, or a relabelled copy of the row that serves it.
    static std::shared_ptr<const RefFactory> GetRef(int32_t facID);
    // ((facID − 1) mod N) + 1 with a remainder that keeps the sign; facID itself when N is 0.
    static int32_t Loop2RealFacID(int32_t facID);

    // The same look-ups over a given cache (the statics above use cacheMap).
    static int32_t Loop2RealFacID(int32_t facID, size_t factoryCount);
    static std::shared_ptr<const RefFactory> GetRef(const RefCache<int32_t, RefFactory>& factories,
                                                    int32_t facID);
};

}  // namespace Kestrel
