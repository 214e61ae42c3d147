#pragma once

#include <cstdint>
#include <vector>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// How the highest mergeable ball level is found.
enum class HeroMaxLevelRelateType : int32_t { Fixed = 0, ChangeBySize = 1, Unlimited = 2 };
// How the level of a plain summon is found.
enum class HeroSummonLevelRelateType : int32_t {
    Fixed2One = 0,
    ChangeByHeroMax = 1,
    ChangeBySummonTimes = 2
};
// The look chosen for a ball level; rarer looks earn more.
enum class HeroType : int32_t { Normal = 0, Rare = 1, Legend = 2 };

// The launcher's tuning values that the factory model reads. The game's launcher carries them (a
// scene may set other values) and registers itself with Use; without one the construction defaults
// below are in force.
struct FactoryTuning {
    bool mUseOldMode = true;  // old-save keys, slot-as-id balls, cash under "Coin"
    int32_t mDefaultSizeLevel = 1;
    double mBaseFacUnlockCost = 8000000;
    std::vector<double> mBaseLayoutUnlockCosts{1000, 8000, 36000, 144000, 432000, 1000000, 4000000, 0};
    HeroMaxLevelRelateType mHeroMaxLevelRelateType = HeroMaxLevelRelateType::ChangeBySize;
    HeroSummonLevelRelateType mHeroSummonLevelRelateType = HeroSummonLevelRelateType::Fixed2One;
    int32_t mMaxHeroLevel = 10;
    std::vector<double> mBaseHeroPrice{4, 14, 48, 168, 588, 2058, 7200, 25200, 88200, 308000};

    // The values in force: the registered ones, else a process-wide default set.
    static FactoryTuning& Current();
    static void Use(FactoryTuning* tuning);
    // Drops the registration if it is this record, so nothing points at a destroyed launcher.
    static void Forget(const FactoryTuning* tuning);
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::HeroMaxLevelRelateType, {Kestrel::HeroMaxLevelRelateType::Fixed, "Fixed"},
                   {Kestrel::HeroMaxLevelRelateType::ChangeBySize, "ChangeBySize"},
                   {Kestrel::HeroMaxLevelRelateType::Unlimited, "Unlimited"});
KESTREL_ENUM_NAMES(Kestrel::HeroSummonLevelRelateType,
                   {Kestrel::HeroSummonLevelRelateType::Fixed2One, "Fixed2One"},
                   {Kestrel::HeroSummonLevelRelateType::ChangeByHeroMax, "ChangeByHeroMax"},
                   {Kestrel::HeroSummonLevelRelateType::ChangeBySummonTimes, "ChangeBySummonTimes"});
KESTREL_ENUM_NAMES(Kestrel::HeroType, {Kestrel::HeroType::Normal, "Normal"},
                   {Kestrel::HeroType::Rare, "Rare"}, {Kestrel::HeroType::Legend, "Legend"});
