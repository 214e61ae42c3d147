#pragma once

#include <array>

#include "app/sim/RunRecord.h"

namespace Kestrel {
struct LGEventMergeHero;
}

namespace kestrel {

class AutoPlayer;

// Watches a simulated run and fills its record: milestones (checked every second of play), a
// sample of cash and income every minute of play, and per session what the player did and which
// ads were shown.
class SimRecorder {
public:
    static constexpr double kSampleSecs = 60.0;

    explicit SimRecorder(RunRecord& record);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // After each frame: `dt` of play, the clock's seconds since the start.
    void Frame(double dt, double clock);
    void BeginSession(int day, double clock);
    void EndSession(double clock);
    // The closing sample and the earnings by source.
    void Finish(double clock);

private:
    void OnMerge(const Kestrel::LGEventMergeHero& e);
    void Check(double clock);
    void Sample(double clock);
    void Reach(const std::string& name, double clock);
    struct Snapshot {
        std::array<int, 4> paid{};
        std::array<int, 4> byVideo{};
        int bonusVideos = 0;
        std::array<long long, 4> ads{};  // rewarded, interstitial, custom shown; banners shown
        double earned = 0.0;
    };
    Snapshot Take() const;

    RunRecord& mRecord;
    AutoPlayer* mPlayer = nullptr;
    double mPlay = 0.0;
    double mSinceCheck = 0.0;
    double mSinceSample = 0.0;
    double mLastSampleEarned = 0.0;
    double mLastSamplePlay = 0.0;
    double mStallStart = -1.0;
    bool mMerged = false;
    Snapshot mSessionStart;
};

}  // namespace kestrel
