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
#include "ui/buttons/FreeBtn.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/MainWindow.h"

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

bool AutoPlayer::DoScreenChore(bool bonusVideoWanted) {
    if (!mTaps.ReachesWindows()) return false;
    const bool videoDue = VideoDue() && bonusVideoWanted;
    for (const ScreenChore& chore : ScreenChores(Kestrel::WindowMgr::Instance()->mOpenWinNames, videoDue)) {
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
    const PlayerChoice choice =
        AutoPlayerDecision::Decide(AutoPlayerDecision::Read(factory, mPlaySecs, mLastVideoAt));
    // The one video the player bears every few minutes goes to an action that needs it before a bonus.
    if (DoScreenChore(choice.kind != PlayerChoice::Kind::Video) || TryNextFactory(factory)) return;
    if (mTaps.ReachesWindows() && mModules.Act(mTaps)) return;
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

namespace {
// What the action's button shows now ("cash", "video", ...), or empty without the main window.
std::string ShownState(MainAction action) {
    Kestrel::MainWindow* main =
        Kestrel::WindowMgr::Instance()->IsOpen("MainWindow") ? Kestrel::MainWindow::Instance() : nullptr;
    if (!main) return {};
    const Kestrel::FreeBtn* button = action == MainAction::Summon   ? main->mFreeRunner.get()
                                     : action == MainAction::Merge  ? main->mFreeMerge.get()
                                     : action == MainAction::Layout ? main->mFreeLayout.get()
                                                                    : main->mFreeIncome.get();
    return button ? button->StateName() : std::string();
}
}  // namespace

void AutoPlayer::TapAction(Kestrel::FactoryInfo& factory, const PlayerChoice& choice) {
    // The player taps what the button shows: a price it means to pay, or the badge of the video it
    // means to watch; until the button shows that, it waits.
    const std::string shown = ShownState(choice.action);
    if (!shown.empty() && shown != (choice.kind == PlayerChoice::Kind::Video ? "video" : "cash")) return;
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
