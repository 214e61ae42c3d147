#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

namespace Kestrel {

// One board layout per factory and size level. Factories loop; levels do not.
class RefLayout : public RefBase {
public:
    int32_t LayoutID = 0;
    int32_t FactoryID = 0;
    int32_t Level = 0;
    // The layout template: project resource path "Layout/" + this name.
    std::string PrefabName;

    static RefCache<int32_t, RefLayout> cacheMap;

    std::string GetFirstKeyName() const override { return "LayoutID"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The row of (facID, level): exact, else a copy of the serving factory's row relabelled with facID.
    static std::shared_ptr<const RefLayout> GetByKeys(int32_t facID, int32_t level);
    // The largest Level among all layout rows of all factories (0 with no rows).
    static int32_t MaxRefLayoutLevel();

    // The same look-ups over a given cache, with the number of factories the ids loop over.
    static std::shared_ptr<const RefLayout> GetByKeys(const RefCache<int32_t, RefLayout>& layouts,
                                                      size_t factoryCount, int32_t facID, int32_t level);
    static int32_t MaxRefLayoutLevel(const RefCache<int32_t, RefLayout>& layouts);
};

}  // namespace Kestrel
