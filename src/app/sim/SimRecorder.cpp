/*
 * Follows a running game frame by frame and writes what it sees into a RunRecord owned by the
 * caller, which must outlive the recorder. Frame adds up play time and from it triggers the checks
 * for milestones and stalls and the periodic samples. Sessions are measured by difference:
 * BeginSession keeps a snapshot of the running counters and EndSession subtracts it from a new
 * one. Finish fills in the totals and belongs after the last frame.
 */
#include "app/sim/SimRecorder.h"

#include <algorithm>
#include <string>

#include "adplatform/PlatformManager.h"
#include "app/AutoPlayer.h"
#include "app/GameReadout.h"
#include "app/MainActions.h"
#include "economy/coin/CoinMgr.h"
#include "economy/coin/EarnLedger.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/Scene.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

namespace kestrel {

namespace {
constexpr int kHighestMilestone = 8;  // board sizes, ball levels and factories named in milestones

double TotalEarned() {
    return Kestrel::CoinMgr::HasInstance() ? Kestrel::CoinMgr::Instance()->mCoinBean()->mTotalCoin() : 0.0;
}
}  // namespace

// The ledger is shared by the process, so it is reset here to make the totals in Finish count from
// this recorder on.
SimRecorder::SimRecorder(RunRecord& record) : mRecord(record) {
    Kestrel::EarnLedger::Reset();
    Kestrel::EventManager::AddListener<Kestrel::LGEventMergeHero>(this, &SimRecorder::OnMerge);
}

// The event manager was given this pointer, so it must be removed before the object goes.
SimRecorder::~SimRecorder() {
    Kestrel::EventManager::RemoveListener<Kestrel::LGEventMergeHero>(this, &SimRecorder::OnMerge);
}

// The event brings no clock time, so it only leaves a flag; the next Check records the milestone,
// up to about a second of play later.
void SimRecorder::OnMerge(const Kestrel::LGEventMergeHero&) {
    mMerged = true;
}

// Check calls this again every time for whatever is already reached; try_emplace keeps the first
// time and ignores the rest.
void SimRecorder::Reach(const std::string& name, double clock) {
    mRecord.milestones.try_emplace(name, RunRecord::Milestone{mPlay, clock});
}

void SimRecorder::Frame(double dt, double clock) {
    mPlay += dt;
    mSinceCheck += dt;
    mSinceSample += dt;
    if (mSinceCheck >= 1.0) {
        mSinceCheck = 0.0;
        Check(clock);
    }
    if (mSinceSample >= kSampleSecs) {
        mSinceSample = 0.0;
        Sample(clock);
    }
}

void SimRecorder::Check(double clock) {
    if (!mPlayer) mPlayer = engine::Scene::Active().FindObjectOfType<AutoPlayer>();
    if (!Kestrel::FactoryDataMgr::HasInstance()) return;
    Kestrel::FactoryDataMgr* factories = Kestrel::FactoryDataMgr::Instance();
    Kestrel::FactoryInfo* factory = factories->CurFactoryInfo();
    if (!factory) return;
    if (mMerged) Reach("first_merge", clock);
    if (GameReadout::VideosWatched() > 0) Reach("first_video", clock);
    // Counting starts at 2, as 1 is the starting size. If the size goes from 2 to 4 between two
    // checks, 3 and 4 are both recorded with the same time.
    for (int size = 2; size <= std::min(factory->mLayoutLevel(), kHighestMilestone); ++size)
        Reach("board_size_" + std::to_string(size), clock);
    for (int level = 2; level <= std::min(factories->CurMaxHeroLevel(), kHighestMilestone); ++level)
        Reach("ball_level_" + std::to_string(level), clock);
    // Factories are taken in order, and the first one missing or locked ends the search.
    for (int id = 2; id <= kHighestMilestone; ++id) {
        Kestrel::FactoryInfo* other = factories->FactoryOfID(id);
        if (!other || !other->IsUnlock()) break;
        Reach("factory_" + std::to_string(id), clock);
    }
    // A stall: nothing on the main screen takes cash now.
    bool affordable = false;
    for (MainAction action : kMainActions)
        affordable = affordable || ViewAction(*factory, action).state == ButtonState::Cash;
    if (affordable) {
        mStallStart = -1.0;
    } else {
        // A negative start means no stall is running. A stall first seen at play 100 and still
        // there at 130 is 30 seconds long from 100; with the strict comparison, the earlier of two
        // equal stalls is kept.
        if (mStallStart < 0.0) mStallStart = mPlay;
        if (mPlay - mStallStart > mRecord.longestStallSecs) {
            mRecord.longestStallSecs = mPlay - mStallStart;
            mRecord.longestStallAt = mStallStart;
        }
    }
}

void SimRecorder::Sample(double clock) {
    RunRecord::Sample s;
    s.play = mPlay;
    s.clock = clock;
    if (Kestrel::CoinMgr::HasInstance()) s.cash = Kestrel::CoinMgr::Instance()->mCoin();
    const double earned = TotalEarned();
    // The rate is over the play since the last sample: 600 earned in 60 seconds is 10 per second.
    // The test avoids a division by zero when no play has passed.
    if (mPlay > mLastSamplePlay) s.incomeEarned = (earned - mLastSampleEarned) / (mPlay - mLastSamplePlay);
    mLastSampleEarned = earned;
    mLastSamplePlay = mPlay;
    if (Kestrel::FactoryDataMgr::HasInstance())
        if (Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo()) {
            s.incomeShown = Kestrel::FactoryDataMgr::Instance()->IncomeBasePerSec();
            s.layout = factory->mLayoutLevel();
            s.balls = int(factory->mHeros.size());
            s.factory = factory->RefFactoryID();
        }
    mRecord.samples.push_back(s);
}

// Counters whose owner does not exist yet stay at 0, so the difference taken later counts from
// nothing.
SimRecorder::Snapshot SimRecorder::Take() const {
    Snapshot s;
    if (mPlayer)
        for (MainAction action : kMainActions) {
            // The action's value is the index, so the actions must be numbered 0 to 3.
            s.paid[size_t(action)] = mPlayer->Count(action).paid;
            s.byVideo[size_t(action)] = mPlayer->Count(action).byVideo;
            s.bonusVideos = mPlayer->BonusVideos();
        }
    if (Kestrel::PlatformManager::IsEnabled()) {
        const Kestrel::AdLedger& ads = Kestrel::PlatformManager::Instance()->mAds;
        s.ads[0] = ads.Of(Kestrel::AdKind::Rewarded).shown;
        s.ads[1] = ads.Of(Kestrel::AdKind::Interstitial).shown;
        s.ads[2] = ads.Of(Kestrel::AdKind::Custom).shown;
        s.ads[3] = ads.mBannerShows;
    }
    s.earned = TotalEarned();
    return s;
}

void SimRecorder::BeginSession(int day, double clock) {
    if (!mPlayer) mPlayer = engine::Scene::Active().FindObjectOfType<AutoPlayer>();
    RunRecord::Session session;
    session.day = day;
    session.startPlay = mPlay;
    session.startClock = clock;
    mRecord.sessions.push_back(session);
    mSessionStart = Take();
}

void SimRecorder::EndSession(double clock) {
    // Without a session begun there is nothing to fill in.
    if (mRecord.sessions.empty()) return;
    if (!mPlayer) mPlayer = engine::Scene::Active().FindObjectOfType<AutoPlayer>();
    const Snapshot now = Take();
    RunRecord::Session& session = mRecord.sessions.back();
    for (MainAction action : kMainActions) {
        // If 7 merges were paid for at the start and 12 now, the session gets 5.
        session.paid[ActionName(action)] = now.paid[size_t(action)] - mSessionStart.paid[size_t(action)];
        session.byVideo[ActionName(action)] =
            now.byVideo[size_t(action)] - mSessionStart.byVideo[size_t(action)];
    }
    session.bonusVideos = now.bonusVideos - mSessionStart.bonusVideos;
    const char* kinds[] = {"rewarded", "interstitial", "custom", "banner"};
    // The names stand in the order in which Take fills ads.
    for (size_t i = 0; i < 4; ++i)
        session.adsShown[kinds[i]] = int(now.ads[i] - mSessionStart.ads[i]);
    session.earned = now.earned - mSessionStart.earned;
    // The session's last state, unless a sample has just been taken (a rate over a few seconds
    // says nothing).
    if (mPlay - mLastSamplePlay >= kSampleSecs / 4) {
        // The limit is 15 seconds, so a session ending 10 seconds after a sample adds none.
        Sample(clock);
        // The next regular sample then comes a full minute from here.
        mSinceSample = 0.0;
    }
}

// The last check catches milestones and stall time since the previous one. Every source gets an
// entry, even with a total of 0.
void SimRecorder::Finish(double clock) {
    Check(clock);
    mRecord.playSeconds = mPlay;
    mRecord.totalEarned = TotalEarned();
    if (Kestrel::CoinMgr::HasInstance()) mRecord.finalCash = Kestrel::CoinMgr::Instance()->mCoin();
    for (int i = 0; i < Kestrel::kEarnSourceCount; ++i)
        mRecord.earnedBy[Kestrel::EarnSourceName(Kestrel::EarnSource(i))] =
            Kestrel::EarnLedger::Total(Kestrel::EarnSource(i));
}

}  // namespace kestrel
