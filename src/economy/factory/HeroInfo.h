#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/factory/FactoryTuning.h"
#include "framework/observable/StateVal.h"
#include "framework/save/CfgKeys.h"
#include "refdata/tables/RefHero.h"

namespace Kestrel {

class FactoryInfo;

// One ball of a factory: its id, slot and level, and the cash it earns per score. Balls are shared:
// the ball world keeps the balls it shows, also those a merge has deleted while their animation
// runs. A deleted ball is disposed: it no longer observes anything, no longer writes its saved
// values and earns nothing, but stays readable for as long as someone holds it.
class HeroInfo {
public:
    HeroInfo(FactoryInfo* owner, int32_t heroID);
    ~HeroInfo();
    HeroInfo(const HeroInfo&) = delete;
    HeroInfo& operator=(const HeroInfo&) = delete;

    int32_t mLevel() const { return mKeyHeroLV->Val(); }
    // Stores the level, reloads the ball row and recomputes the unit price for the new level.
    void SetLevel(int32_t level);
    int32_t mLevelIndex() const { return mLevel() - 1; }
    // The slot: the id itself in old-save mode, else the stored slot value.
    int32_t mHeroPos() const;
    // Ignored in old-save mode, where the id is the slot.
    void SetHeroPos(int32_t pos);
    HeroType mHeroType() const;
    int32_t mHeroOrder() const;
    std::string Prefab() const;

    double UnitPrice() { return mStateUnitPrice.Val(); }
    // Credits the unit price to the cash and returns it; the ball world calls it on each score.
    double TriggerAddCoin();

    // Rests on the board and may still grow (its level is below the merge cap).
    bool CanMerge() const;
    // CanMerge against a level cap the caller read once for many balls.
    bool CanMergeBelow(int32_t maxLevel) const { return !mDisposed && mCanMerge && mLevel() < maxLevel; }
    // Raises a ball below `minLV` to it and tells the scene to rebuild it.
    void TryUpgradeHero(int32_t minLV);

    // Deletes the stored level, then disposes.
    void ClearData();
    void Dispose();
    bool IsDisposed() const { return mDisposed; }

    FactoryInfo* mFactoryInfo;
    std::shared_ptr<const RefHero> mRefHero;
    int32_t mHeroID;
    std::unique_ptr<IntCfgKey> mKeyHeroLV;
    std::unique_ptr<IntCfgKey> mKeyHeroPos;  // only in the new key mode
    bool mCanMerge = false;                  // set by the ball in the scene while it rests
    StateVal<double> mStateUnitPrice;
    int64_t mTouches = 0;  // score credits so far (for measuring the board)

private:
    // The highest level the ball table has; 0 without a table.
    static int32_t HighestTableLevel();
    double ComputeUnitPrice() const;
    void ObservePriceInputs();
    bool mDisposed = false;
};

}  // namespace Kestrel
