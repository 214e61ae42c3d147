/*
 * Finds the layout row of a factory and level, and the highest level in the table. A look-up scans
 * the cached rows in table order, first for the id as given, then for the id looped over the
 * loaded factories, so its answer also depends on how many factory rows are loaded.
 */
#include "refdata/tables/RefLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "refdata/tables/RefFactory.h"

namespace Kestrel {

RefCache<int32_t, RefLayout> RefLayout::cacheMap;

void RefLayout::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    LayoutID = GetInt("LayoutID");
    FactoryID = GetInt("FactoryID");
    Level = GetInt("Level");
    PrefabName = GetResourceName("PrefabName");
}

namespace {
std::shared_ptr<const RefLayout> FirstOf(const RefCache<int32_t, RefLayout>& layouts, int32_t facID,
                                         int32_t level) {
    for (const auto& [key, row] : layouts)
        if (row->FactoryID == facID && row->Level == level) return row;
    return nullptr;
}
}  // namespace

std::shared_ptr<const RefLayout> RefLayout::GetByKeys(int32_t facID, int32_t level) {
    return GetByKeys(cacheMap, RefFactory::cacheMap.Count(), facID, level);
}

std::shared_ptr<const RefLayout> RefLayout::GetByKeys(const RefCache<int32_t, RefLayout>& layouts,
                                                      size_t factoryCount, int32_t facID, int32_t level) {
    if (auto row = FirstOf(layouts, facID, level)) return row;
    // With three factories, facID 4 becomes ((4 − 1) mod 3) + 1 = 1. With none loaded the id stays
    // as it is, so the second scan misses too.
    const int32_t real = RefFactory::Loop2RealFacID(facID, factoryCount);
    if (auto row = FirstOf(layouts, real, level)) {
        // Cached rows are shared and const, so the requested id goes on a copy, which keeps the
        // source row's LayoutID.
        auto copy = std::make_shared<RefLayout>(*row);
        copy->FactoryID = facID;
        return copy;
    }
    engine::Log::Error("error RefBallLayout key: facID {} realFacID {} level {}", facID, real, level);
    return nullptr;
}

int32_t RefLayout::MaxRefLayoutLevel() {
    // Asked every frame (the board-size button): worked out again only when the table changed.
    static uint64_t version = ~uint64_t(0);
    static int32_t max = 0;
    // A new cache has version 0, never the start value here, so the first call computes the
    // maximum.
    if (version != cacheMap.Version()) {
        version = cacheMap.Version();
        max = MaxRefLayoutLevel(cacheMap);
    }
    return max;
}

int32_t RefLayout::MaxRefLayoutLevel(const RefCache<int32_t, RefLayout>& layouts) {
    int32_t max = 0;
    for (const auto& [key, row] : layouts)
        max = std::max(max, row->Level);
    return max;
}

}  // namespace Kestrel
