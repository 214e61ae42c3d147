#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/modules/MissionInfo.h"
#include "framework/singleton/LogicSingleton.h"
#include "framework/util/FeatureSwitch.h"

namespace Kestrel {

struct LGCoinChange;
struct LGEventKillEnemy;
struct LGEventKillBoss;
struct LGPlayTimeChange;
struct LGEventFactoryUnlock;
struct LGEventFloorUnlock;
struct LGEventAddHero;
struct LGEventMergeHero;
struct LGEventUpgradeAttr;
struct LGRVRewardUser;

// Three mission slots. Missions come from the mission table first, each row once and in table
// order; once the table has nothing left that is not on show, a dynamic mission of a random type and
// target. Table missions show cumulative counters kept here; dynamic ones count from when they were
// drawn. A completed mission is collected from the mission list, pays, and its slot is refilled.
// The game keeps the module off; it is created only once something has switched it on.
class MissionMgr : public LogicSingleton<MissionMgr> {
public:
    static inline FeatureSwitch IsEnabled;

    MissionMgr();
    ~MissionMgr() override;

    void Init() override;
    void Clear() {}

    // Every dynamic type, in ascending order.
    static std::vector<MissionType> mDynamicMissionTypeList();
    std::vector<MissionType> mCurMissionTypes() const;
    std::vector<MissionInfo*> mActivedMissionList() const;
    MissionInfo* MissionInfoByType(MissionType type) const;
    MissionData* GetMissionData(int32_t missionId) const;
    // Puts a new mission into the slot: the next unused table row of a type not on show, else a
    // dynamic one; the slot stays empty (warning "not find mission") when neither is left.
    void FillMissionInfo(MissionInfo& info);
    // Copies the matching counter into a table mission's progress.
    void UpdateDataByGlobal(MissionInfo& info);
    // Collects slot `index` without a check (the mission list calls it), pays, refills.
    void OnCompleteMission(int32_t index);
    // The same, only when the slot's mission is complete.
    void CompleteMission(int32_t index);
    // Counts the completable slots; tells the game (LGMissionHint) when the count changed.
    void RefreshMissionTip();

    MissionCfg mMissionCfg;
    std::vector<MissionType> mRandomTypeList;
    int32_t CompleteCount = 0;
    std::vector<std::unique_ptr<MissionInfo>> mCurMissionList;
    std::vector<std::unique_ptr<MissionData>> mMissionDataList;

    std::unique_ptr<DoubleMT> mKeyTotalEarn;
    std::unique_ptr<DoubleMT> mKeyTotalSpend;
    std::unique_ptr<IntMT> mKeyKillEnemyCount;
    std::unique_ptr<IntMT> mKeyKillBossCount;
    std::unique_ptr<IntMT> mKeyReachFac;
    std::unique_ptr<IntMT> mKeyReachFloor;
    std::unique_ptr<IntMT> mKeyWinFloor;
    std::unique_ptr<IntMT> mKeySummonHeroTimes;
    std::unique_ptr<IntMT> mKeyMergeHeroTimes;
    std::unique_ptr<IntMT> mKeyUpgradeAttrTimes;

private:
    void InitMissionData();
    void FillDynamic(MissionInfo& info, const std::vector<MissionType>& shown, double income);
    // The table slot of that type takes the counter; the dynamic slot of `dynamicType` adds `add`.
    template <class Trigger>
    void Feed(const Trigger& counter, MissionType tableType);
    void AddToDynamic(MissionType dynamicType, double add);

    void OnCoinChange(const LGCoinChange& e);
    void OnKillEnemy(const LGEventKillEnemy& e);
    void OnKillBoss(const LGEventKillBoss& e);
    void OnPlayTimeChange(const LGPlayTimeChange& e);
    void OnFactoryUnlock(const LGEventFactoryUnlock& e);
    void OnFloorUnlock(const LGEventFloorUnlock& e);
    void OnSummonHero(const LGEventAddHero& e);
    void OnMergeHero(const LGEventMergeHero& e);
    void OnUpgradeAttr(const LGEventUpgradeAttr& e);
    void OnFinishAdClickCount(const LGRVRewardUser& e);
};

}  // namespace Kestrel
