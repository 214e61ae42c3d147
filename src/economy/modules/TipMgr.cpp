/*
 * Offers gift, guide and news tips on timers. LogicUpdate drives four countdowns whose callbacks
 * pick a table row and hand it to AddTip, which lists the tip in mShowInfos and announces its id.
 * That list is the shared state: the number of tips of each type decides which countdowns may run,
 * and ReleaseTipInfo makes room again. Init has to come before the first LogicUpdate, because it
 * gives the countdowns their periods and callbacks.
 */
#include "economy/modules/TipMgr.h"

#include <algorithm>

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

namespace {

// The research bonuses (gold-product speed, free-cash size) come from the upgrade module; with it
// switched off no upgrade was ever bought, so every bonus is zero.
float UpgradeBonus(ProfitType type, int32_t facID) {
    return UpgradeMgr::HasInstance() ? UpgradeMgr::Instance()->GetProfit(type, facID) : 0.0f;
}

// The first gift row of that kind, in table order.
std::shared_ptr<const RefTipGift> FirstGiftOf(TipGiftType type) {
    for (const auto& [key, row] : RefTipGift::cacheMap)
        if (row && row->TipGiftType == type) return row;
    return nullptr;
}

}  // namespace

void TipMgr::Init() {
    mGiftCountDown = CountDown(
        baseGiftTime, [this] { RandomGift(); }, "TipGift");
    mGoldCountDown = CountDown(
        baseGoldTime, [this] { RandomGold(); }, "TipGold");
    mGuideCountDown = CountDown(
        randomGuideTime, [this] { RandomGuide(); }, "TipGuide");
    mNewsCD = CountDown(
        spawnTime, [this] { RandomNews(); }, "TipNews");
    IsEnabled = true;
}

void TipMgr::LogicUpdate() {
    // Cash and gold tips are both of type Gift and share one limit. While it is reached their
    // countdowns are reset on each update, whereas the guide and news countdowns below are just
    // not ticked.
    if (mIsGiftFull()) {
        mGiftCountDown.Reset();
        mGoldCountDown.Reset();
    } else {
        mGiftCountDown.Tick();
        mGoldCountDown.Tick();
    }
    if (!mIsGuideFull()) mGuideCountDown.Tick();
    // News gives way to the other kinds: its countdown stands still while a guide or gift is
    // listed.
    if (CanShowNews() && !mIsNewsFull()) mNewsCD.Tick();
}

std::shared_ptr<TipInfo> TipMgr::TipInfoOfID(int32_t id) const {
    for (const auto& info : mShowInfos)
        if (info->mTipID == id) return info;
    return nullptr;
}

bool TipMgr::ReleaseTipInfo(const std::shared_ptr<TipInfo>& info) {
    // The search compares pointers, not contents, so pass the object from the list, not a copy of
    // it. Releasing the same tip twice returns false the second time.
    auto found = std::find(mShowInfos.begin(), mShowInfos.end(), info);
    if (found == mShowInfos.end()) return false;
    mShowInfos.erase(found);
    return true;
}

int32_t TipMgr::CountOf(TipType type) const {
    return int32_t(std::count_if(mShowInfos.begin(), mShowInfos.end(),
                                 [type](const auto& info) { return info->tipType == type; }));
}

bool TipMgr::CanGuideShow(const RefTipGuide& row) const {
    // Rows of one type share a timestamp, but each applies its own Time. With the last guide of
    // the type at 100 and a Time of 300, the row is free again from 400; a type not yet used is
    // free at once.
    auto last = mGuideShowTimes.find(row.TipGuideType);
    return last == mGuideShowTimes.end() || float(engine::Time::GameTime()) - last->second >= row.Time;
}

void TipMgr::UseGuide(const RefTipGuide& row) {
    mGuideShowTimes[row.TipGuideType] = float(engine::Time::GameTime());
}

double TipMgr::mGiftReward() const {
    const DataMgr* data = DataMgr::Instance();
    const float seconds =
        engine::Random::Range(data->GoldCashRewardMinSeconds, data->GoldCashRewardMaxSeconds);
    // An income of 10, a draw of 60 seconds and a bonus of 0.5 give 900. Since two calls can
    // differ, a caller that shows the amount and then pays it must keep one result.
    return FactoryMgr::Instance()->IncomeBasePerSec() * double(seconds) *
           (1.0 + double(UpgradeBonus(ProfitType::FreeCash, 0)));
}

void TipMgr::AddTip(TipType type, const std::string& icon, TipInfo::Row row) {
    auto info = std::make_shared<TipInfo>();
    info->mTipID = DataMgr::NewDynamicID();
    info->tipType = type;
    info->TipSprite = icon;
    info->mData = std::move(row);
    mShowInfos.push_back(info);
    // Sent after the tip is listed, so a listener can already find it with TipInfoOfID.
    EventManager::Broadcast(LGEventShowTip(info->mTipID));
}

void TipMgr::RandomGift() {
    mGiftCountDown.mTargetTime = baseGiftTime;
    // The first cash gift is certain, later ones come on about half the tries. firstGift is
    // cleared only once a row was found, so a try without one doesn't use up the certainty.
    const float chance = firstGift ? 1.0f : 0.5f;
    if (engine::Random::Value() > chance) return;
    auto row = FirstGiftOf(TipGiftType::Cash);
    if (!row) return;
    firstGift = false;
    AddTip(TipType::Gift, row->Icon().value_or(""), row);
}

void TipMgr::RandomGold() {
    // A gold-product bonus b shortens the period by 50 b seconds.
    const float bonus = UpgradeBonus(ProfitType::GoldProduct, FactoryMgr::Instance()->CurFacID());
    // Worked out anew at each run for the current factory: a bonus of 0.4 gives 180 - 20 = 160
    // seconds. A bonus gained in between counts from the next run.
    mGoldCountDown.mTargetTime = baseGoldTime + bonus / -0.02f;
    auto row = FirstGiftOf(TipGiftType::GoldProduct);
    if (row) AddTip(TipType::Gift, row->Icon().value_or(""), row);
}

void TipMgr::RandomGuide() {
    std::vector<std::shared_ptr<const RefTipGuide>> candidates;
    for (const auto& [key, row] : RefTipGuide::cacheMap)
        if (row && CanGuideShow(*row)) candidates.push_back(row);
    if (candidates.empty()) return;
    // The size is passed as the upper bound, so the index relies on Range leaving that bound out;
    // the empty list has to return before this.
    const auto& row = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    // The waiting time of the type starts when the tip is added, not when its window closes.
    UseGuide(*row);
    AddTip(TipType::Guide, row->Icon().value_or(""), row);
}

void TipMgr::RandomNews() {
    std::vector<std::shared_ptr<const RefTipNew>> rows;
    for (const auto& [key, row] : RefTipNew::cacheMap)
        if (row) rows.push_back(row);
    if (rows.empty()) return;
    // News rows have no waiting time, so the same row can come up twice in a row.
    const auto& row = rows[size_t(engine::Random::Range(0, int(rows.size())))];
    AddTip(TipType::News, row->Icon().value_or(""), row);
}

}  // namespace Kestrel
