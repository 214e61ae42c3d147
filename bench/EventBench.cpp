/*
 * Times EventManager broadcasts of one record class with ten listeners while eight other classes
 * hold a listener each. Listeners are registered as an object pointer plus a member function, the
 * loop of 200,000 broadcasts runs once untimed, and the median of 15 timed runs is divided by the
 * broadcasts in a run.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "Bench.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"

using namespace Kestrel;

namespace {

// A listener doing the trivial work a display does with a cash change: keep the new value.
struct CoinListener {
    double balance = 0.0;
    int64_t changes = 0;
    void OnCoinChange(const LGCoinChange& evt) {
        balance = evt.mNewVal;
        ++changes;
    }
};

// Other record classes with a listener each, so the class lookup works on a table of game size.
struct OtherListener {
    void OnAddHero(const LGEventAddHero&) {}
    void OnMergeHero(const LGEventMergeHero&) {}
    void OnOpenWindow(const LGEventOpenWindow&) {}
    void OnCloseWindow(const LGEventCloseWindow&) {}
    void OnPlayTime(const LGPlayTimeChange&) {}
    void OnCoinOpt(const LGCoinOptChange&) {}
    void OnReward(const LGRVRewardUser&) {}
    void OnSave(const LGEventGameSave&) {}
};

}  // namespace

BENCH_FIGURE("event_broadcast_ns", "nanoseconds per EventManager broadcast to 10 member-function listeners") {
    constexpr int kListeners = 10;
    constexpr int kBroadcasts = 200000;
    std::vector<CoinListener> listeners(kListeners);
    // The address of each element is registered, so the vector gets its full size up front and
    // must not grow or move while the listeners are in place.
    for (auto& l : listeners)
        EventManager::AddListener<LGCoinChange>(&l, &CoinListener::OnCoinChange);
    OtherListener other;
    EventManager::AddListener<LGEventAddHero>(&other, &OtherListener::OnAddHero);
    EventManager::AddListener<LGEventMergeHero>(&other, &OtherListener::OnMergeHero);
    EventManager::AddListener<LGEventOpenWindow>(&other, &OtherListener::OnOpenWindow);
    EventManager::AddListener<LGEventCloseWindow>(&other, &OtherListener::OnCloseWindow);
    EventManager::AddListener<LGPlayTimeChange>(&other, &OtherListener::OnPlayTime);
    EventManager::AddListener<LGCoinOptChange>(&other, &OtherListener::OnCoinOpt);
    EventManager::AddListener<LGRVRewardUser>(&other, &OtherListener::OnReward);
    EventManager::AddListener<LGEventGameSave>(&other, &OtherListener::OnSave);

    LGCoinChange record;  // reused for every broadcast, as the cash model does
    auto run = [&] {
        for (int i = 0; i < kBroadcasts; ++i) {
            // The new value is not reset between runs, so the balance keeps climbing and each old
            // value is the new value of the broadcast before.
            record.mOldVal = record.mNewVal;
            record.mNewVal += 1.0;
            record.mChangeVal = 1.0;
            EventManager::Broadcast(record);
        }
    };
    run();  // warm up
    const double seconds = bench::MedianSeconds(15, run);

    int64_t total = 0;
    for (auto& l : listeners) {
        total += l.changes;
        EventManager::RemoveListener<LGCoinChange>(&l, &CoinListener::OnCoinChange);
    }
    bench::DoNotOptimize(total);
    // The result is per broadcast, not per listener: a run of 0.02 s would give 0.02 / 200,000 s,
    // or 100 ns, for reaching all ten.
    return seconds / kBroadcasts * 1e9;
}
