/*
 * Keeps the mission slots filled, moves their progress from game events and pays their rewards. On
 * the tick after Init the saved slots are loaded and empty ones filled, first from idle table
 * rows, then with a random dynamic mission. Event handlers raise saved running totals, copy them
 * to slots of the matching T_ type, add the change to slots of the matching C_ type and recount
 * the reached missions. Collecting a slot pays it, empties it and tries to fill it again.
 */
#include "economy/modules/MissionMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/timing/CoDelegator.h"
#include "framework/util/EnumNames.h"

namespace Kestrel {

namespace {

// A reward amount cut toward zero to an int; a late game's income would overflow the saved int, so
// it stops at the largest one.
int32_t RewardAmount(double value) {
    // Written as a negated test so that a NaN also ends as 0 and not only zero and negative
    // amounts.
    if (!(value > 0.0)) return 0;
    // Tested before the cast, because converting a double beyond the int range is undefined. An
    // amount of 3,000,000,000 becomes 2,147,483,647, while 99.9 becomes 99.
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// The default target of 0 is one that CanComplete does not accept.
struct DynamicDraw {
    double target = 0.0;
    const char* desc = "";
};

// Target and description of a freshly drawn dynamic mission (random bounds exclude the upper one).
DynamicDraw DrawDynamic(MissionType type, double income) {
    switch (type) {
        case MissionType::C_Earn:
            // The draw is 20 to 50 minutes of income: at 10 per second a draw of 30 gives 10 x 60
            // x 30 = 18,000.
            return {income * 60.0 * engine::Random::Range(20, 51), "Earn {0} cash"};
        case MissionType::C_Spend:
            return {income * 60.0 * engine::Random::Range(20, 51), "Spend {0} cash"};
        case MissionType::C_KillEnemyCount:
            // Gives 2, 3 or 4, as the bound 5 is excluded.
            return {double(engine::Random::Range(2, 5)), "Kill Enemy {0} times"};
        case MissionType::C_KillBossCount:
            return {1.0, "Kill Boss"};
        case MissionType::C_WinFloor:
            return {double(engine::Random::Range(2, 5)), "Win for {0} times"};
        case MissionType::C_MergeHeroTimes:
            return {double(engine::Random::Range(3, 6)), "Merge for {0} times"};
        case MissionType::C_PlayTime:
            return {double(engine::Random::Range(3, 6)), "Play for {0}m"};
        case MissionType::C_AdClickCount:
            return {double(engine::Random::Range(3, 6)), "Click AD {0} Times"};
        case MissionType::C_AdClickMulti:
            return {1.0, "Click Multi AD"};
        default:
            return {};
    }
}

}  // namespace

MissionMgr::MissionMgr() = default;

// Undoes the ten registrations made in Init, which carry this object's address. A listener added
// there needs its removal here.
MissionMgr::~MissionMgr() {
    EventManager::RemoveListener<LGCoinChange>(this, &MissionMgr::OnCoinChange);
    EventManager::RemoveListener<LGEventKillEnemy>(this, &MissionMgr::OnKillEnemy);
    EventManager::RemoveListener<LGEventKillBoss>(this, &MissionMgr::OnKillBoss);
    EventManager::RemoveListener<LGPlayTimeChange>(this, &MissionMgr::OnPlayTimeChange);
    EventManager::RemoveListener<LGEventFactoryUnlock>(this, &MissionMgr::OnFactoryUnlock);
    EventManager::RemoveListener<LGEventFloorUnlock>(this, &MissionMgr::OnFloorUnlock);
    EventManager::RemoveListener<LGEventAddHero>(this, &MissionMgr::OnSummonHero);
    EventManager::RemoveListener<LGEventMergeHero>(this, &MissionMgr::OnMergeHero);
    EventManager::RemoveListener<LGEventUpgradeAttr>(this, &MissionMgr::OnUpgradeAttr);
    EventManager::RemoveListener<LGRVRewardUser>(this, &MissionMgr::OnFinishAdClickCount);
}

// The counters are created before the listeners are added, because the handlers use them without a
// null check.
void MissionMgr::Init() {
    mKeyTotalEarn = std::make_unique<DoubleMT>("MissionMgr_TotalEarn");
    mKeyTotalSpend = std::make_unique<DoubleMT>("MissionMgr_TotalSpend");
    mKeyKillEnemyCount = std::make_unique<IntMT>("MissionMgr_KillEnemyCount");
    mKeyKillBossCount = std::make_unique<IntMT>("MissionMgr_KillBossCount");
    mKeyReachFac = std::make_unique<IntMT>("MissionMgr_ReachFac");
    mKeyReachFloor = std::make_unique<IntMT>("MissionMgr_ReachFloor");
    mKeyWinFloor = std::make_unique<IntMT>("MissionMgr_WinFloor");
    mKeySummonHeroTimes = std::make_unique<IntMT>("MissionMgr_SummonHeroTimes");
    mKeyMergeHeroTimes = std::make_unique<IntMT>("MissionMgr_MergeHeroTimes");
    mKeyUpgradeAttrTimes = std::make_unique<IntMT>("MissionMgr_UpgradeTimes");
    EventManager::AddListener<LGCoinChange>(this, &MissionMgr::OnCoinChange);
    EventManager::AddListener<LGEventKillEnemy>(this, &MissionMgr::OnKillEnemy);
    EventManager::AddListener<LGEventKillBoss>(this, &MissionMgr::OnKillBoss);
    EventManager::AddListener<LGPlayTimeChange>(this, &MissionMgr::OnPlayTimeChange);
    EventManager::AddListener<LGEventFactoryUnlock>(this, &MissionMgr::OnFactoryUnlock);
    EventManager::AddListener<LGEventFloorUnlock>(this, &MissionMgr::OnFloorUnlock);
    EventManager::AddListener<LGEventAddHero>(this, &MissionMgr::OnSummonHero);
    EventManager::AddListener<LGEventMergeHero>(this, &MissionMgr::OnMergeHero);
    EventManager::AddListener<LGEventUpgradeAttr>(this, &MissionMgr::OnUpgradeAttr);
    EventManager::AddListener<LGRVRewardUser>(this, &MissionMgr::OnFinishAdClickCount);
    mRandomTypeList = mDynamicMissionTypeList();
    // Until this call runs the slot list is empty, so events arriving before it raise the totals
    // but move no mission.
    CoDelegator::NextTickCall([this] { InitMissionData(); });
    IsEnabled = true;
}

// Relies on the numeric order of the enumeration: every named type with a value above
// DynamicMission can be drawn. A new type placed there also needs a case in DrawDynamic, or it
// would get a target of 0. Sorting makes the list independent of the order of the name table.
std::vector<MissionType> MissionMgr::mDynamicMissionTypeList() {
    std::vector<MissionType> types;
    for (const auto& [value, name] : EnumNames<MissionType>::kEntries)
        if (int32_t(value) > int32_t(MissionType::DynamicMission)) types.push_back(value);
    std::sort(types.begin(), types.end());
    return types;
}

// Holds one entry per slot in slot order, with Null for an empty one.
std::vector<MissionType> MissionMgr::mCurMissionTypes() const {
    std::vector<MissionType> types;
    for (const auto& info : mCurMissionList)
        types.push_back(info->mMissionType());
    return types;
}

// The pointers belong to mCurMissionList and stay valid until InitMissionData rebuilds it.
std::vector<MissionInfo*> MissionMgr::mActivedMissionList() const {
    std::vector<MissionInfo*> active;
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() != MissionType::Null) active.push_back(info.get());
    return active;
}

// Takes the first slot of that type in slot order, or nullptr when none shows it, which the event
// handlers take as nothing to update.
MissionInfo* MissionMgr::MissionInfoByType(MissionType type) const {
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() == type) return info.get();
    return nullptr;
}

// A linear search over the active table rows. Dynamic missions store id 0, so for them this finds
// nothing unless the table has a row 0.
MissionData* MissionMgr::GetMissionData(int32_t missionId) const {
    for (const auto& data : mMissionDataList)
        if (data->refMission->MissionId == missionId) return data.get();
    return nullptr;
}

void MissionMgr::InitMissionData() {
    mMissionDataList.clear();
    // Rows switched off by IsActive 0 are left out, so they are neither offered nor found by
    // GetMissionData.
    for (const auto& [id, row] : RefMission::cacheMap)
        if (row && row->IsActive != 0) mMissionDataList.push_back(std::make_unique<MissionData>(row));
    mCurMissionList.clear();
    for (int32_t i = 0; i < mMissionCfg.mMaxMissionCount; ++i) {
        auto info = std::make_unique<MissionInfo>(i);
        // Kept in the list before a refill, so the refill sees the types already on show.
        mCurMissionList.push_back(std::move(info));
        // A slot with a saved mission keeps it and its progress; only an empty one is filled.
        if (mCurMissionList.back()->mMissionType() == MissionType::Null)
            FillMissionInfo(*mCurMissionList.back());
    }
    RefreshMissionTip();
}

// Picks the first idle row in list order whose type no slot shows. If row 1 is Doing, row 2 is an
// idle T_Earn while a T_Earn is on show, and row 3 is an idle T_WinFloor, row 3 is taken and row 2
// waits for a later refill. When no row fits, the slot goes to FillDynamic.
void MissionMgr::FillMissionInfo(MissionInfo& info) {
    const std::vector<MissionType> shown = mCurMissionTypes();
    const double income = FactoryMgr::Instance()->IncomeBasePerSec();
    MissionData* next = nullptr;
    for (const auto& data : mMissionDataList)
        if (data->mState->Val() == MissionState::Idle &&
            std::find(shown.begin(), shown.end(), data->refMission->MissionType) == shown.end()) {
            next = data.get();
            break;
        }
    if (!next) {
        FillDynamic(info, shown, income);
        return;
    }
    const RefMission& row = *next->refMission;
    engine::Log::Info("FillMissionInfo MissionIndex:{},MissionId:{}", info.MissionIndex, row.MissionId);
    // Saved at once, so the row is no longer idle and cannot be picked for another slot or after a
    // restart.
    next->mState->SetVal(MissionState::Doing);
    info.mData->SetVal(0.0);
    info.mMissionID->SetVal(row.MissionId);
    info.mTarget->SetVal(double(row.Condition));
    info.mReward->SetVal(row.RewardValue);
    info.mRewardType->SetVal(row.RewardType);
    info.mDesc->SetVal(row.Desc);
    info.mType->SetVal(row.MissionType);
    info.mMissionBornTime = float(engine::Time::GameTime());
    // A DynamicCoin reward counts seconds of income.
    if (row.RewardType == RewardType::DynamicCoin)
        info.mReward->SetVal(RewardAmount(income * row.RewardValue));
    // Must come after the type is stored, since it switches on it. A mission on a running total
    // starts from that total and can therefore be reached as soon as it is offered.
    UpdateDataByGlobal(info);
}

// Draws a type that no slot shows yet and sizes the mission to the current income. When dynamic
// missions are off or no type is left, the slot stays Null and is tried again at the next
// collection.
void MissionMgr::FillDynamic(MissionInfo& info, const std::vector<MissionType>& shown, double income) {
    engine::Log::Info("FillMissionInfo MissionIndex:{}, with null", info.MissionIndex);
    if (!mMissionCfg.mUseDynamicMission) return;
    std::vector<MissionType> candidates = mRandomTypeList;
    // Without income these two would get a target of 0 and could not be completed.
    if (income == 0.0)
        std::erase_if(candidates,
                      [](MissionType t) { return t == MissionType::C_Earn || t == MissionType::C_Spend; });
    std::erase_if(candidates,
                  [&](MissionType t) { return std::find(shown.begin(), shown.end(), t) != shown.end(); });
    if (candidates.empty()) {
        engine::Log::Warn("not find mission");
        return;
    }
    // The upper bound is excluded, so the index stays inside the list, which the check above has
    // shown not to be empty.
    const MissionType type = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    engine::Log::Info("FillMissionInfo type:{}", EnumToString(type));
    const DynamicDraw draw = DrawDynamic(type, income);
    // Gives 6 to 10 units of the default currency. For a coin currency the amount is replaced by
    // income: 50 per second over 100 seconds gives 5,000.
    int32_t reward = engine::Random::Range(6, 11);
    const RewardType rewardType = mMissionCfg.mDefaultRewardType;
    if (rewardType == RewardType::Coin || rewardType == RewardType::DynamicCoin)
        reward = RewardAmount(income * mMissionCfg.mDynamicCoinRewardSecs);
    info.mData->SetVal(0.0);
    // Id 0 marks a mission without a table row, so collecting it completes no row.
    info.mMissionID->SetVal(0);
    info.mTarget->SetVal(draw.target);
    info.mReward->SetVal(reward);
    info.mRewardType->SetVal(rewardType);
    info.mDesc->SetVal(draw.desc);
    info.mType->SetVal(type);
    info.mMissionBornTime = float(engine::Time::GameTime());
    engine::Log::Info("Mission setData target {}", draw.target);
    UpdateDataByGlobal(info);
}

// Copies a running total into a slot that has just been filled. The dynamic C_ types have no case
// here, so they start from the 0 stored by FillDynamic.
void MissionMgr::UpdateDataByGlobal(MissionInfo& info) {
    switch (info.mMissionType()) {
        case MissionType::T_ReachFactory:
            return mKeyReachFac->ProcessMission(info);
        case MissionType::T_ReachFloor:
            return mKeyReachFloor->ProcessMission(info);
        case MissionType::T_WinFloor:
            return mKeyWinFloor->ProcessMission(info);
        case MissionType::T_SummonHeroTimes:
            return mKeySummonHeroTimes->ProcessMission(info);
        case MissionType::T_MergeHeroTimes:
            return mKeyMergeHeroTimes->ProcessMission(info);
        case MissionType::T_UpgradeAttrTimes:
            return mKeyUpgradeAttrTimes->ProcessMission(info);
        case MissionType::T_Earn:
            return mKeyTotalEarn->ProcessMission(info);
        case MissionType::T_Spend:
            return mKeyTotalSpend->ProcessMission(info);
        default:
            return;
    }
}

// Collects the slot without testing its target; CompleteMission is the entry that tests it first.
// The row is completed and the reward read before Reset, because the refill overwrites the slot's
// values.
void MissionMgr::OnCompleteMission(int32_t index) {
    engine::Log::Info("OnCompleteMission {}", index);
    if (index < 0 || size_t(index) >= mCurMissionList.size()) {
        engine::Log::Error("OnCompleteMission: there is no mission slot {}", index);
        return;
    }
    MissionInfo& info = *mCurMissionList[size_t(index)];
    if (info.mMissionType() == MissionType::Null) return;  // nothing to collect: a second tap
    if (MissionData* data = GetMissionData(info.mMissionID->Val())) data->Complete();
    const double reward = double(info.mReward->Val());
    switch (info.mRewardType->Val()) {
        case RewardType::Diamond:
            DataMgr::Instance()->AddDiamond(reward);
            break;
        case RewardType::Coin:
        case RewardType::DynamicCoin:
            if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(reward);
            break;
        case RewardType::Item:
            break;
    }
    info.Reset();
    // Walks all slots, not just the collected one, so a slot left empty earlier gets another
    // chance.
    for (const auto& slot : mCurMissionList)
        if (slot->mMissionType() == MissionType::Null) FillMissionInfo(*slot);
    RefreshMissionTip();
    // Sent last: by now the slot may already hold its next mission, so listeners that read it see
    // the new one.
    EventManager::Broadcast(LGMissionReward(index));
}

void MissionMgr::CompleteMission(int32_t index) {
    if (index < 0 || size_t(index) >= mCurMissionList.size()) return;
    if (mCurMissionList[size_t(index)]->CanComplete().mSuccess) OnCompleteMission(index);
}

// Counts reached missions that are still uncollected and broadcasts only when the number differs
// from the last one. Going from 1 to 2 sends 2; collecting one while its replacement is already
// reached leaves the count unchanged and sends nothing.
void MissionMgr::RefreshMissionTip() {
    int32_t count = 0;
    for (const auto& info : mCurMissionList)
        if (info->mMissionType() != MissionType::Null && info->CanComplete().mSuccess) ++count;
    if (count == CompleteCount) return;
    CompleteCount = count;
    EventManager::Broadcast(LGMissionHint(count));
}

// Overwrites the progress with the running total, while AddToDynamic below adds only the change.
// After 40 earlier merges, the next one puts a T_MergeHeroTimes mission at 41 but a newly drawn
// C_MergeHeroTimes mission at 1.
template <class Trigger>
void MissionMgr::Feed(const Trigger& counter, MissionType tableType) {
    if (MissionInfo* info = MissionInfoByType(tableType)) counter.ProcessMission(*info);
}

void MissionMgr::AddToDynamic(MissionType dynamicType, double add) {
    if (MissionInfo* info = MissionInfoByType(dynamicType)) info->IncData(add);
}

// The sign picks the side, and spending is negated so that its totals grow: a change of -250 adds
// 250 to the spend total. The total is raised before Feed, which copies it.
void MissionMgr::OnCoinChange(const LGCoinChange& e) {
    if (e.mChangeVal > 0) {
        mKeyTotalEarn->IncData(e.mChangeVal);
        Feed(*mKeyTotalEarn, MissionType::T_Earn);
        AddToDynamic(MissionType::C_Earn, e.mChangeVal);
    } else {
        mKeyTotalSpend->IncData(-e.mChangeVal);
        Feed(*mKeyTotalSpend, MissionType::T_Spend);
        AddToDynamic(MissionType::C_Spend, -e.mChangeVal);
    }
    RefreshMissionTip();
}

void MissionMgr::OnKillEnemy(const LGEventKillEnemy& e) {
    // One event can stand for several enemies, so its number is added and not 1.
    mKeyKillEnemyCount->IncData(e.mNum);
    Feed(*mKeyKillEnemyCount, MissionType::T_KillEnemyCount);
    AddToDynamic(MissionType::C_KillEnemyCount, e.mNum);
    RefreshMissionTip();
}

void MissionMgr::OnKillBoss(const LGEventKillBoss&) {
    mKeyKillBossCount->IncData(1);
    Feed(*mKeyKillBossCount, MissionType::T_KillBossCount);
    AddToDynamic(MissionType::C_KillBossCount, 1);
    RefreshMissionTip();
}

void MissionMgr::OnPlayTimeChange(const LGPlayTimeChange& e) {
    // Divided by 60 to match the minutes of the target, so a change of 30 adds 0.5. Play time has
    // no running total here.
    AddToDynamic(MissionType::C_PlayTime, e.mChangeVal / 60.0);
    RefreshMissionTip();
}

void MissionMgr::OnFactoryUnlock(const LGEventFactoryUnlock& e) {
    // Stores the id itself, so the counter holds the factory unlocked last and not the number of
    // unlocks.
    mKeyReachFac->SetData(e.mFactoryID);
    Feed(*mKeyReachFac, MissionType::T_ReachFactory);
    RefreshMissionTip();
}

// One unlock serves two measures: floor 7 sets the reached floor to 7 and also counts as one more
// win.
void MissionMgr::OnFloorUnlock(const LGEventFloorUnlock& e) {
    mKeyReachFloor->SetData(e.mFloorID);
    mKeyWinFloor->IncData(1);
    Feed(*mKeyReachFloor, MissionType::T_ReachFloor);
    Feed(*mKeyWinFloor, MissionType::T_WinFloor);
    AddToDynamic(MissionType::C_WinFloor, 1);
    RefreshMissionTip();
}

// Summoning feeds only the running total and its table mission; no dynamic type is updated.
void MissionMgr::OnSummonHero(const LGEventAddHero&) {
    mKeySummonHeroTimes->IncData(1);
    Feed(*mKeySummonHeroTimes, MissionType::T_SummonHeroTimes);
    RefreshMissionTip();
}

void MissionMgr::OnMergeHero(const LGEventMergeHero&) {
    engine::Log::Info("MissionMgrOnMergeHero");
    AddToDynamic(MissionType::C_MergeHeroTimes, 1);
    mKeyMergeHeroTimes->IncData(1);
    Feed(*mKeyMergeHeroTimes, MissionType::T_MergeHeroTimes);
    RefreshMissionTip();
}

void MissionMgr::OnUpgradeAttr(const LGEventUpgradeAttr&) {
    mKeyUpgradeAttrTimes->IncData(1);
    Feed(*mKeyUpgradeAttrTimes, MissionType::T_UpgradeAttrTimes);
    RefreshMissionTip();
}

void MissionMgr::OnFinishAdClickCount(const LGRVRewardUser& e) {
    // A reward within the first second after the mission entered its slot is not counted toward
    // it.
    if (MissionInfo* info = MissionInfoByType(MissionType::C_AdClickCount); info && !info->mIsLimitedIn(1.0f))
        info->IncData(1);
    // The same event can also move this second mission, which has no such waiting time.
    if (e.mRewardType == CommonAdType::CommonAD_Multi) AddToDynamic(MissionType::C_AdClickMulti, 1);
    RefreshMissionTip();
}

}  // namespace Kestrel
