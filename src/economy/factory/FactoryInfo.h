#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/coin/CoinBean.h"
#include "economy/factory/FactoryTuning.h"
#include "economy/factory/HeroInfo.h"
#include "framework/observable/Subject.h"
#include "framework/save/CfgKeys.h"
#include "refdata/CheckResult.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"

namespace Kestrel {

// One factory (world): its board size (layout level), income level, counters and balls, all kept
// in saved values. The queries are here; the four player actions (summon, merge, enlarge the board,
// raise income) with their prices and checks are in economy/rules.
class FactoryInfo {
public:
    explicit FactoryInfo(std::shared_ptr<const RefFactory> refFactory);
    ~FactoryInfo();
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    // --- Identity and board ---
    int32_t RefFactoryID() const { return mFacID; }
    int32_t RefFactoryIndex() const { return mFacID - 1; }
    std::string FacPrefabName() const;
    std::string mLayoutPrefabName() const;
    bool IsUnlock() const { return mKeyUnlocked->Val(); }
    int32_t mLayoutLevel() const { return mKeyLayoutLevel->Val(); }
    int32_t mLayoutIndex() const { return mLayoutLevel() - 1; }
    int32_t MaxLayoutLevel() const;
    bool IsMaxLayoutLevel() const { return mLayoutLevel() >= MaxLayoutLevel(); }
    bool IsCompleted() const { return IsMaxLayoutLevel(); }
    int32_t Layout2MaxHeroLevel() const { return mLayoutLevel(); }
    bool IsCurrntChooseFactory() const;

    // --- Balls ---
    int32_t mHeroNum() const { return int32_t(mKeyHeroIDs->Val().size()); }
    // Slots on the board: 12 at layout level 1, 3 more per level.
    int32_t mHeroMaxNum() const;
    // The highest ball level; 1 without balls.
    int32_t CurMaxHeroLevel() const;
    std::shared_ptr<HeroInfo> HeroOfID(int32_t heroID) const;
    // 0-based rank among the balls sorted by id; 0 when absent.
    int32_t OrderOfHero(int32_t heroID) const;
    int32_t HeroCountOfLevel(int32_t level) const;
    // The lowest slot no ball holds; −1 when the board is full.
    int32_t TakeHeroPos() const;
    // Adds a ball of `level` in the lowest free slot and saves the id list; none when full.
    std::shared_ptr<HeroInfo> SummonHero(int32_t level);
    // Removes the ball and deletes its stored level; the caller saves the id list.
    void DeleteHero(const std::shared_ptr<HeroInfo>& hero);

    // --- Earnings ---
    double IncomeMul() const;
    // Σ unit price × layout level ÷ 30 over the balls (the two are the same).
    double IncomeBasePerSec();
    double IncomePerSec() { return IncomeBasePerSec(); }
    // The base unit price of a ball of `level` in factory `facID`, before looks, income and boosts.
    static double UnitPriceExpr(int32_t facID, int32_t level);

    // --- Per-level values, made on first use ---
    BoolCfgKey& HeroLevel2RewardKey(int32_t level);
    IntCfgKey& HeroLevel2TypeKey(int32_t level);
    HeroType GetHeroLevelType(int32_t level);
    void SetHeroLevelType(int32_t level, HeroType heroType);
    std::string HeroLevel2Prefab(int32_t level) const;
    std::string HeroLevel2ShowPrefab(int32_t level) const;

    // --- Life cycle ---
    // Unlocks the factory: an empty board of the default size with its first ball.
    void Init();
    // Loads the layout row of the current level and tells the scene to rebuild the board.
    void ResetLayout();
    void LogicUpdate() {}

    // --- Actions (economy/rules) ---
    static constexpr int32_t MaxRefHeroLevel = RefHero::MaxRefHeroLevel;
    double SummonTimesUpCost() const;
    double MergeHeroCost() const;
    double UpLayoutCost() const;
    double IncomeUpCost() const;
    CheckResult CanADSummonUp() const;
    CheckResult CanSummonUp() const;
    CheckResult CanMergeHero() const;
    CheckResult CanADUpLayout() const;
    CheckResult CanUpLayout() const;
    CheckResult CanIncomeUp() const;
    bool CheckSummonUpCoin() const;
    bool CheckMergeHeroCoin() const;
    // The level three resting balls would merge from: the lowest with three candidates; 0 if none.
    int32_t CheckMergeHeroNum() const;
    // The merge cap: a ball merges only while its level is below this.
    int32_t MaxSummonHeroLevel() const;
    void ResetSummonLV();
    // Paid forms: check, spend the price, act; a failed check shows a tip and changes nothing.
    bool UpSummon();
    bool MergeHero();
    bool UpLayout();
    bool UpIncome();
    // Free forms (after a video or as a reward).
    std::shared_ptr<HeroInfo> OnSuccessUpSummon(int32_t summonLV, bool showRate);
    void OnSuccessMergeHero();
    void OnSuccessUpLayout();
    void OnSuccessUpIncome();

    // --- Data ---
    std::shared_ptr<const RefFactory> mRefFactory;
    std::shared_ptr<const RefLayout> mRefLayout;
    float mUpLayouTime = 0.0f;
    const bool mUseOldMode;  // the key set this factory reads and writes
    std::unique_ptr<BoolCfgKey> mKeyUnlocked;
    std::unique_ptr<IntListCfgKey> mKeyHeroIDs;
    std::unique_ptr<CoinBean> mCoinBean;
    std::unique_ptr<IntCfgKey> mKeyIncomeLV;
    std::unique_ptr<IntCfgKey> mKeySummonLV;
    std::unique_ptr<IntCfgKey> mKeyMergeTimes;
    std::unique_ptr<IntCfgKey> mKeyLayoutLevel;
    int32_t mSummonDefaultLV = 1;
    std::map<int32_t, std::unique_ptr<BoolCfgKey>> mHeroLevel2Rewarded;
    std::map<int32_t, std::unique_ptr<IntCfgKey>> mHeroLevel2Types;
    Subject mHeroLevel2TypeSubject;
    // Declared after everything the balls observe, so they go first.
    std::vector<std::shared_ptr<HeroInfo>> mHeros;

private:
    void CheckLoadedValues();
    void CheckLayoutLevel();
    void CheckHeroIDs();
    void CheckUnlocked();
    int32_t LayoutLevelForBalls(int32_t highest) const;
    double CashEverHeld() const;
    static constexpr double kStartCashAllowance = 1000.0;
    void LoadHeros();
    void SaveHeroIDs() { mKeyHeroIDs->Save(); }
    std::string ProjectHeroPath(const std::shared_ptr<const RefHero>& row, bool showPrefab) const;

    int32_t mFacID;
};

}  // namespace Kestrel
