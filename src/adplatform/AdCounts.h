#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "adplatform/AdResult.h"

namespace Kestrel {

enum class AdKind { Rewarded, Interstitial, Custom };
inline constexpr int kAdKindCount = 3;
const char* AdKindName(AdKind kind);

// What became of the ad requests of one kind (or of all).
struct AdKindCounts {
    int64_t requested = 0;
    std::array<int64_t, 3> answered{};  // first answers by code 0, 1, 2 (other codes count as 2)
    int64_t shown = 0;                  // the platform put the ad on screen
    int64_t rewarded = 0;               // rewarded videos watched to the end
    int64_t unanswered = 0;             // still without an answer after the answer limit
    int64_t doubled = 0;                // requests answered more than once
    int64_t pending = 0;                // without an answer now (at quit: pending at quit)
    int64_t Answered() const { return answered[0] + answered[1] + answered[2]; }
    void Add(const AdKindCounts& other);
};

// Every request of a rewarded, interstitial or custom ad gets an id here; the answers are matched to
// it, so lost, late and repeated answers show. Banners are counted apart. Answers may arrive on any
// thread.
class AdLedger {
public:
    // A callback that records the answer of request `id`, then calls `inner` (when present).
    AdResultCallback Track(AdKind kind, AdResultCallback inner, int64_t* idOut = nullptr);
    // A request the manager itself answered at once without asking the platform (a cool-down).
    void RecordRefused(AdKind kind, int code, const std::string& why = std::string());
    // The platform put an ad of this kind on screen.
    void RecordShown(AdKind kind);
    // Requests older than `limitSeconds` without an answer count once as unanswered.
    void CheckOverdue(double nowSeconds, double limitSeconds);

    // Forgets every request and count (a fresh start of the ad layer).
    void Clear();

    AdKindCounts Of(AdKind kind) const;
    AdKindCounts Total() const;
    // Why requests were not completed: (kind, code, message) → times, for the summary.
    struct Reason {
        AdKind kind;
        int code;
        std::string message;
        auto operator<=>(const Reason&) const = default;
    };
    std::map<Reason, int64_t> Reasons() const;
    int64_t mBannerShows = 0;
    int64_t mBannerHides = 0;

private:
    struct Request {
        AdKind kind;
        double askedAt;
        int answers = 0;
        bool overdue = false;
    };
    mutable std::mutex mMutex;
    std::array<AdKindCounts, kAdKindCount> mCounts{};
    std::map<int64_t, Request> mRequests;
    // Requests neither answered nor yet overdue: the frames' overdue check walks the requests only
    // while there are some.
    std::atomic<int64_t> mWatched{0};
    std::map<Reason, int64_t> mReasons;
    int64_t mNextId = 0;
};

}  // namespace Kestrel
