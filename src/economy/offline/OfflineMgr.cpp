#include "economy/offline/OfflineMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/Log.h"
#include "framework/numbers/Saturating.h"
#include "framework/numbers/Util.h"
#include "framework/timing/Call.h"
#include "ui/windows/NoticeWindows.h"

namespace Kestrel {

namespace {
// The multiplier is a float setting; widened as it is, 0.1 becomes 0.10000000149 and ten minutes at
// 5 per second would pay 150.0000022. Read it as the decimal it was written as.
double DecimalOf(float setting) {
    const std::string text = fmt::format("{}", setting);
    double value = double(setting);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

void OfflineMgr::Init() {
    mKeyLastTimes = std::make_unique<LongCfgKey>("Global_LastTime", 0);
    IsEnabled = true;
}

void OfflineMgr::OnPause(bool pauseStatus) {
    mIsPaused = pauseStatus;
    const int64_t now = Util::CurrentSeconds();
    if (pauseStatus) {
        if (mPayPending) {
            mPayPending = false;
            PayOffline(mPendingSecs, false);
        }
        mKeyLastTimes->SetVal(now);
        return;
    }
    const int64_t stored = mKeyLastTimes->Val();
    if (stored < 1) return;  // the game has never been left yet
    const int64_t passed = SaturatingSub(now, stored);
    mKeyLastTimes->SetVal(now);
    engine::Log::Info("passTime {}", passed);
    OnOfflineSecondsLogic(passed);
    OnOfflineSeconds.Invoke(passed);
}

void OfflineMgr::OnOfflineSecondsLogic(int64_t secs) {
    if (secs < 0) {
        // The device clock was set back while the game was away: there is no absence to pay, and
        // paying a negative amount would take cash away.
        engine::Log::Warn("OfflineMgr: the clock went back {} seconds while away; nothing is paid", -secs);
        return;
    }
    secs = std::min(secs, DataMgr::Instance()->OfflineRewardMaxSeconds);
    mPendingSecs = secs;
    mPayPending = true;
    const uint64_t number = ++mPayNumber;
    Simulation::ScheduleCall(1.0, [this, secs, number] {
        if (!mPayPending || number != mPayNumber) return;  // already paid when the game left
        mPayPending = false;
        PayOffline(secs, true);
    });
}

void OfflineMgr::PayOffline(int64_t secs, bool openWindow) {
    const DataMgr* data = DataMgr::Instance();
    const double income = FactoryMgr::Instance()->IncomeBasePerSec();
    const double pay = income * double(secs) * DecimalOf(data->OfflineRewardDefaultMulti);
    // Never negative, never not a number: an absence can only add cash.
    EarnLedger::Scope offline(EarnSource::Offline);
    if (pay > 0 && std::isfinite(pay)) CoinMgr::Instance()->AddCoin(pay);
    if (openWindow && secs > data->OfflineRewardMinSeconds) {
        mOfflineWindowSecs = secs;
        OfflineWindow::OpenWindow(secs);
    }
}

}  // namespace Kestrel
