#include "app/AutoPlayer.h"

#include <string>

#include "app/GameReadout.h"
#include "app/ScreenChores.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/core/WindowMgr.h"

namespace kestrel {

void AutoPlayer::Update() {
    if (!Kestrel::GameLaunch::IsEnabled() || !Kestrel::GameLaunch::Instance()->inited) return;
    mPlaySecs += engine::Time::DeltaTime();
    mSinceTap += engine::Time::DeltaTime();
    if (mSinceTap < kTapIntervalSecs) return;
    mSinceTap = 0.0f;
    if (!Kestrel::FactoryDataMgr::HasInstance()) return;
    if (Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo()) Act(*factory);
}

bool AutoPlayer::VideoDue() const {
    return !mLastVideoAt || mPlaySecs - *mLastVideoAt >= AutoPlayerDecision::kVideoGapSecs;
}

bool AutoPlayer::DoScreenChore() {
    if (!mTaps.ReachesWindows()) return false;
    for (const ScreenChore& chore : ScreenChores(Kestrel::WindowMgr::Instance()->mOpenWinNames, VideoDue())) {
        if (auto why = mTaps.Tap(chore.target)) {
            engine::Log::Debug("autoplay: tap on {} did nothing: {}", chore.target, *why);
            continue;
        }
        ++mScreenTaps;
        if (chore.watchesVideo) {
            mLastVideoAt = mPlaySecs;
            ++mBonusVideos;
        }
        return true;
    }
    return false;
}

void AutoPlayer::Act(Kestrel::FactoryInfo& factory) {
    if (DoScreenChore() || TryNextFactory(factory)) return;
    const PlayerChoice choice =
        AutoPlayerDecision::Decide(AutoPlayerDecision::Read(factory, mPlaySecs, mLastVideoAt));
    if (choice.kind == PlayerChoice::Kind::Wait) {
        if (choice.savingFor != mSavingFor) {
            mSavingFor = choice.savingFor;
            mSavingSince = mPlaySecs;
            mSavingSkipped = false;
        }
        mSavingSkipped |= choice.skippedAffordable;
        return;
    }
    TapAction(factory, choice);
}

void AutoPlayer::TapAction(Kestrel::FactoryInfo& factory, const PlayerChoice& choice) {
    const double cashBefore = Kestrel::CoinMgr::Instance()->mCoin();
    const std::string target = std::string("MainWindow.") + ButtonFieldOf(choice.action);
    if (auto why = mTaps.Tap(target)) {
        engine::Log::Info("autoplay: tap on {} did nothing: {}", target, *why);
        return;
    }
    ActionCount& count = mCounts[size_t(choice.action)];
    if (choice.kind == PlayerChoice::Kind::Video) {
        mLastVideoAt = mPlaySecs;
        ++count.byVideo;
    } else {
        ++count.paid;
        count.spent += std::max(0.0, cashBefore - Kestrel::CoinMgr::Instance()->mCoin());
    }
    if (mSavingFor == choice.action && mSavingSkipped) {
        ++count.savedUpFor;
        mLongestSave = std::max(mLongestSave, mPlaySecs - mSavingSince);
    }
    mSavingFor.reset();
    mSavingSkipped = false;
    (void)factory;
}

bool AutoPlayer::TryNextFactory(Kestrel::FactoryInfo& factory) {
    if (!factory.IsCompleted()) return false;
    Kestrel::FactoryDataMgr* factories = Kestrel::FactoryDataMgr::Instance();
    const int32_t next = factory.RefFactoryID() + 1;
    if (!factories->IsShowUnlock() || !factories->CanUnlock(next).mSuccess) return false;
    if (!factories->UnlockAndEnter(next)) return false;
    ++mFactoriesEntered;
    engine::Log::Info("autoplay: unlocked and entered factory {}", next);
    return true;
}

}  // namespace kestrel
