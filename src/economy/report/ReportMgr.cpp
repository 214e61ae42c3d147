/*
 * Records samples of early play into saved lists. Init builds the keys and subscribes to two
 * events; OnPlayTimeChange then appends one coin and one income sample, while OnReportEvent
 * appends the current play second to the list of its event type. Both handlers do nothing once
 * IsEnableRecord turns false. The type names are saved too, which lets Init rebuild the per-type
 * map in the next run.
 */
#include "economy/report/ReportMgr.h"

#include <cmath>

#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/PlayTimeMgr.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/numbers/FrameworkUtil.h"

namespace Kestrel {

namespace {
// Rounded to a whole number, halves to even.
double RoundHalfEven(double value) {
    return std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
}

// Extends a copy of the list and hands it back through SetVal, so the key itself sees the change.
template <class Key, class Item>
void Append(Key& key, Item item) {
    auto list = key.Val();
    list.push_back(item);
    key.SetVal(std::move(list));
}

std::string Joined(const std::vector<double>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + FrameworkUtil::ShortStr(values[i]);
    return out;
}
}  // namespace

// mEventType is declared before mDatas, so it is already filled when the key name is built from
// it; the parameter has been moved from by then.
ReportEventItem::ReportEventItem(std::string eventType)
    : mEventType(std::move(eventType)),
      mDatas(std::make_unique<IntListCfgKey>("ReportMgr_Dynamic_" + mEventType, std::vector<int32_t>{})) {}

void ReportEventItem::AddRecordTime(int32_t secs) {
    Append(*mDatas, secs);
}

void ReportMgr::Init() {
    mReportEventKeys = std::make_unique<StrListCfgKey>("ReportMgr_ReportKeys", std::vector<std::string>{});
    for (const std::string& type : mReportEventKeys->Val())
        if (!mReportEvents.count(type)) mReportEvents.emplace(type, std::make_unique<ReportEventItem>(type));
    mHistoryCoins = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryCoins", std::vector<double>{});
    mHistoryIncomes = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryIncomes", std::vector<double>{});
    // The handlers dereference the keys above, so they are subscribed only once those exist.
    EventManager::AddListener<LGPlayTimeChange>(this, &ReportMgr::OnPlayTimeChange);
    EventManager::AddListener<LGEventReportEvent>(this, &ReportMgr::OnReportEvent);
    IsEnabled = true;
}

// The limit itself is excluded: with 3600, second 3599 still records and second 3600 does not. The
// instance test also covers OnReportEvent, which uses PlayTimeMgr right after this check.
bool ReportMgr::IsEnableRecord() const {
    return PlayTimeMgr::HasInstance() && PlayTimeMgr::Instance()->mPlaySecs() < double(RecoredSecs);
}

void ReportMgr::OnPlayTimeChange(const LGPlayTimeChange&) {
    if (!IsEnableRecord()) return;
    const double total = CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoinBean()->mTotalCoin() : 0.0;
    Append(*mHistoryCoins, RoundHalfEven(total));
    Append(*mHistoryIncomes, RoundHalfEven(FactoryMgr::Instance()->IncomeBasePerSec()));
}

void ReportMgr::OnReportEvent(const LGEventReportEvent& e) {
    if (!IsEnableRecord()) return;
    GetOrCreateReport(e.mReportType)->AddRecordTime(int32_t(PlayTimeMgr::Instance()->mPlaySecs()));
}

ReportEventItem* ReportMgr::GetOrCreateReport(const std::string& eventType) {
    auto it = mReportEvents.find(eventType);
    if (it != mReportEvents.end()) return it->second.get();
    auto* item =
        mReportEvents.emplace(eventType, std::make_unique<ReportEventItem>(eventType)).first->second.get();
    // Reached only for a type not yet in the map, so a known name is not listed twice.
    Append(*mReportEventKeys, eventType);
    return item;
}

void ReportMgr::DebugHistory() const {
    engine::Log::Info("{}", Joined(mHistoryCoins->Val()));
    engine::Log::Info("{}", Joined(mHistoryIncomes->Val()));
}

}  // namespace Kestrel
