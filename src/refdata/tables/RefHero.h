#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

namespace Kestrel {

// One ball per factory and level. Levels beyond the eighth reuse rows 1 to 8 of the same factory.
class RefHero : public RefBase {
public:
    int32_t HeroID = 0;
    int32_t FactoryID = 0;
    int32_t Level = 0;
    // The ball template: project resource path "Hero/" + this name.
    std::string PrefabName;
    // The display model of the level for windows and notices: "Hero/" + this name.
    std::string ShowPrefab;

    static constexpr int32_t MaxRefHeroLevel = 8;
    static RefCache<int32_t, RefHero> cacheMap;

    std::string GetFirstKeyName() const override { return "HeroID"; }
    void LoadByLine(const TableRow& value, int32_t lineNumber) override;

    // The row of (facID, level): exact; else a copy of the serving factory's row relabelled with
    // facID; else that factory's row of the looped level relabelled with facID and level.
    static std::shared_ptr<const RefHero> GetByKeys(int32_t facID, int32_t level);
    // ((level − 1) mod 8) + 1 with a remainder that keeps the sign.
    static int32_t LoopLevel(int32_t level);

    // GetByKeys over a given cache, with the number of factories the ids loop over.
    static std::shared_ptr<const RefHero> GetByKeys(const RefCache<int32_t, RefHero>& heroes,
                                                    size_t factoryCount, int32_t facID, int32_t level);
};

}  // namespace Kestrel
