#include "app/AutoPlayer.h"

#include <string>

#include "app/GameReadout.h"
#include "app/ScreenChores.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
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
    // Restarts from zero even if no factory is ready below, so the next attempt waits a full
    // interval.
    mSinceTap = 0.0f;
    if (!Kestrel::FactoryDataMgr::HasInstance()) return;
    if (Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo()) Act(*factory);
}

void AutoPlayer::UseProfile(const PlayerProfile& profile) {
    mVideoGapSecs.reset();
    if (profile.videoGapMinutes) mVideoGapSecs = *profile.videoGapMinutes * 60.0;
    mRule = profile.choice;
    mTakesBonuses = profile.tapsFlyingBonus;
    mTakesNoticeVideos = profile.takesNoticeVideos;
}

bool AutoPlayer::VideoDue() const {
    return mVideoGapSecs && (!mLastVideoAt || mPlaySecs - *mLastVideoAt >= *mVideoGapSecs);
}

bool AutoPlayer::DoScreenChore(bool bonusVideoWanted) {
    if (!mTaps.ReachesWindows()) return false;
    const bool videoDue = VideoDue() && bonusVideoWanted && !Kestrel::DataMgr::sRewardVideosOff;
    for (const ScreenChore& chore : ScreenChores(Kestrel::WindowMgr::Instance()->mOpenWinNames,
                                                 videoDue && mTakesNoticeVideos, videoDue && mTakesBonuses)) {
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
    PlayerView view = AutoPlayerDecision::Read(factory, mPlaySecs, mLastVideoAt);
    view.videoGapSecs = mVideoGapSecs;
    view.rule = mRule;
    const PlayerChoice choice = AutoPlayerDecision::Decide(view);
    NoteFactory(factory);
    // The one video the player bears every few minutes goes to an action that needs it before a bonus.
    if (DoScreenChore(choice.kind != PlayerChoice::Kind::Video) || MoveBetweenFactories(factory, choice))
        return;
    // A spin of the wheel costs the video the player bears every few minutes; with the wheel in front
    // of it, the player spends it there.
    const bool spinVideo = VideoDue();
    mModules.VideoDue = [spinVideo] { return spinVideo; };
    if (!mModules.OnVideoSpent) mModules.OnVideoSpent = [this] { mLastVideoAt = mPlaySecs; };
    if (mTaps.ReachesWindows() && mModules.Act(mTaps)) return;
    if (choice.kind == PlayerChoice::Kind::Wait) {
        if (choice.savingForUnlock) {
            mSavingFor.reset();
            return;
        }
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
    // Checks that the window is open before asking for its instance. TapAction takes an empty
    // result as no objection and still tries the tap.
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
    // Read before the tap, because the price is worked out from the change in balance: 500 before
    // and 380 after adds 120 to `spent`.
    const double cashBefore = Kestrel::CoinMgr::Instance()->mCoin();
    const std::string target = std::string("MainWindow.") + ButtonFieldOf(choice.action);
    // A failed tap leaves the counts and the saving state untouched, so a later turn can try
    // again.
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
    // Counts only when the bought action is the one saved for and something affordable was passed
    // over. Saving since 100 s and buying at 145 s gives a save of 45 s.
    if (mSavingFor == choice.action && mSavingSkipped) {
        ++count.savedUpFor;
        mLongestSave = std::max(mLongestSave, mPlaySecs - mSavingSince);
    }
    // Any successful action ends the saving period, even one that was not its target.
    mSavingFor.reset();
    mSavingSkipped = false;
    (void)factory;
}

void AutoPlayer::NoteFactory(const Kestrel::FactoryInfo& factory) {
    if (!factory.IsUnlock()) return;
    const int32_t id = factory.RefFactoryID();
    if (mHighestFactory == 0) mHighestFactory = id;  // where this run began
    if (id <= mHighestFactory) return;
    mHighestFactory = id;
    ++mFactoriesEntered;
    mLastEnteredAt = mPlaySecs;
    engine::Log::Info("autoplay: unlocked and entered factory {} at {:.0f} s of play", id, mPlaySecs);
}

bool AutoPlayer::TapArrow(bool next) {
    const std::string target = next ? "MainWindow.btnNext" : "MainWindow.btnPre";
    if (mTaps.ReachesWindows()) {
        if (auto why = mTaps.Tap(target)) {
            engine::Log::Info("autoplay: tap on {} did nothing: {}", target, *why);
            return false;
        }
    } else {
        // Without the UI layer the arrows act as their buttons do.
        Kestrel::FactoryDataMgr::Instance()->NextFactor(next);
    }
    ++mFactoryMoves;
    mLastMoveAt = mPlaySecs;
    return true;
}

bool AutoPlayer::MoveBetweenFactories(Kestrel::FactoryInfo& factory, const PlayerChoice& choice) {
    Kestrel::FactoryDataMgr* factories = Kestrel::FactoryDataMgr::Instance();
    if (!factory.IsUnlock()) {
        // A locked factory's screen: unlock it when cash allows (through its window where taps reach
        // it), else go back to play.
        if (factories->mCanUnlock()) {
            if (mTaps.ReachesWindows()) return false;  // the new-world window's chore answers it
            return factories->UnlockCurWorld();
        }
        return TapArrow(false);
    }
    if (choice.kind == PlayerChoice::Kind::Unlock) return TapArrow(true);
    if (mLastMoveAt && mPlaySecs - *mLastMoveAt < kStayAfterMoveSecs) return false;
    const int32_t id = factory.RefFactoryID();
    const double here = factory.IncomeBasePerSec();
    // Back to the previous board while it pays more and nothing here is to be bought now.
    if (factories->IsShowPre() && choice.kind == PlayerChoice::Kind::Wait && !choice.savingForUnlock)
        if (Kestrel::FactoryInfo* previous = factories->FactoryOfID(id - 1))
            if (previous->IsUnlock() && previous->IncomeBasePerSec() > here) return TapArrow(false);
    // On to the next unlocked board when it pays more, or when cash buys something there now.
    Kestrel::FactoryInfo* next = factories->IsShowNext() ? factories->FactoryOfID(id + 1) : nullptr;
    if (!next || !next->IsUnlock()) return false;
    if (next->IncomeBasePerSec() >= here) return TapArrow(true);
    if (choice.kind == PlayerChoice::Kind::Wait &&
        AutoPlayerDecision::Decide(AutoPlayerDecision::Read(*next, mPlaySecs, mLastVideoAt)).kind ==
            PlayerChoice::Kind::Pay)
        return TapArrow(true);
    return false;
}

}  // namespace kestrel
