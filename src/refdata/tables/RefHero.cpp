/*
 * Reads hero rows and finds one by factory and level, trying ever looser matches. Rows that stand
 * in for another factory or level are copied before relabelling, so the cache stays unchanged.
 */
#include "refdata/tables/RefHero.h"

#include "engine/core/Log.h"
#include "refdata/tables/RefFactory.h"

namespace Kestrel {

RefCache<int32_t, RefHero> RefHero::cacheMap;

void RefHero::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    HeroID = GetInt("HeroID");
    FactoryID = GetInt("FactoryID");
    Level = GetInt("Level");
    PrefabName = GetResourceName("PrefabName");
    ShowPrefab = GetResourceName("ShowPrefab");
}

int32_t RefHero::LoopLevel(int32_t level) {
    // Level 8 gives 7 % 8 + 1 = 8 and level 9 gives 8 % 8 + 1 = 1. The subtraction is done in 64
    // bits so the lowest level cannot overflow.
    return int32_t((int64_t(level) - 1) % MaxRefHeroLevel + 1);
}

namespace {
std::shared_ptr<const RefHero> FirstOf(const RefCache<int32_t, RefHero>& heroes, int32_t facID,
                                       int32_t level) {
    // The pair is not the cache key, so this walks the rows and returns the first match in the
    // cache's order.
    for (const auto& [key, row] : heroes)
        if (row->FactoryID == facID && row->Level == level) return row;
    return nullptr;
}
}  // namespace

std::shared_ptr<const RefHero> RefHero::GetByKeys(int32_t facID, int32_t level) {
    return GetByKeys(cacheMap, RefFactory::cacheMap.Count(), facID, level);
}

std::shared_ptr<const RefHero> RefHero::GetByKeys(const RefCache<int32_t, RefHero>& heroes,
                                                  size_t factoryCount, int32_t facID, int32_t level) {
    if (auto row = FirstOf(heroes, facID, level)) return row;
    const int32_t real = RefFactory::Loop2RealFacID(facID, factoryCount);
    if (auto row = FirstOf(heroes, real, level)) {
        auto copy = std::make_shared<RefHero>(*row);
        copy->FactoryID = facID;
        return copy;
    }
    // With three factories of levels 1 to 8, factory 5 at level 10 gets here: real is 2 and the
    // looped level is 2. The copy reports factory 5 and level 10 but keeps the HeroID and prefab
    // names of the row it came from.
    if (auto row = FirstOf(heroes, real, LoopLevel(level))) {
        auto copy = std::make_shared<RefHero>(*row);
        copy->FactoryID = facID;
        copy->Level = level;
        return copy;
    }
    engine::Log::Error("error RefMergeHero key: facID {} realFacID {} level {}", facID, real, level);
    return nullptr;
}

}  // namespace Kestrel
