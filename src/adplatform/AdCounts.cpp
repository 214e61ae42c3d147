/*
 * Books each ad request and matches its answers to it. Track stores an entry under a new id and
 * wraps the caller's callback, so that a later answer finds the entry and moves it from pending to
 * answered. CheckOverdue marks entries that have waited too long, and RecordRefused books request
 * and answer in one step. A single mutex guards the counts, entries and reasons.
 */
#include "adplatform/AdCounts.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Kestrel {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Custom:
            return "custom";
    }
    return "?";
}

void AdKindCounts::Add(const AdKindCounts& other) {
    requested += other.requested;
    for (size_t i = 0; i < answered.size(); ++i)
        answered[i] += other.answered[i];
    shown += other.shown;
    rewarded += other.rewarded;
    unanswered += other.unanswered;
    doubled += other.doubled;
    pending += other.pending;
}

AdResultCallback AdLedger::Track(AdKind kind, AdResultCallback inner, int64_t* idOut) {
    int64_t id;
    {
        std::lock_guard lock(mMutex);
        id = ++mNextId;
        mRequests[id] = Request{kind, engine::Time::UnscaledTime()};
        AdKindCounts& c = mCounts[size_t(kind)];
        ++c.requested;
        ++c.pending;
        ++mWatched;
    }
    if (idOut) *idOut = id;
    engine::Log::Debug("ad #{} {} requested", id, AdKindName(kind));
    // Holds a bare `this`, so the ledger must outlive the callback. The lock ends before `inner`
    // runs, which lets `inner` request another ad without a deadlock.
    return [this, id, inner = std::move(inner)](int code, const std::string& message) {
        {
            std::lock_guard lock(mMutex);
            auto it = mRequests.find(id);
            if (it != mRequests.end()) {
                Request& r = it->second;
                AdKindCounts& c = mCounts[size_t(r.kind)];
                if (++r.answers == 1) {
                    --c.pending;
                    // CheckOverdue already took an overdue request off mWatched; a second
                    // decrement could bring it to 0 while others still wait, and the check would
                    // stop.
                    if (!r.overdue) --mWatched;
                    // Code 7 lands in slot 2, while mReasons keeps the 7.
                    ++c.answered[code >= 0 && code <= 2 ? size_t(code) : 2];
                    if (code != AdResult::kCompleted) ++mReasons[Reason{r.kind, code, message}];
                    if (code == AdResult::kCompleted && r.kind == AdKind::Rewarded) ++c.rewarded;
                } else if (r.answers == 2) {
                    ++c.doubled;
                }
            }
        }
        engine::Log::Debug("ad #{} answered {}", id, code);
        if (inner) inner(code, message);
    };
}

void AdLedger::RecordRefused(AdKind kind, int code, const std::string& why) {
    std::lock_guard lock(mMutex);
    AdKindCounts& c = mCounts[size_t(kind)];
    ++c.requested;
    ++c.answered[code >= 0 && code <= 2 ? size_t(code) : 2];
    ++mReasons[Reason{kind, code, why}];
}

void AdLedger::RecordShown(AdKind kind) {
    std::lock_guard lock(mMutex);
    ++mCounts[size_t(kind)].shown;
}

std::map<AdLedger::Reason, int64_t> AdLedger::Reasons() const {
    std::lock_guard lock(mMutex);
    return mReasons;
}

void AdLedger::CheckOverdue(double nowSeconds, double limitSeconds) {
    if (mWatched.load() == 0) return;
    std::lock_guard lock(mMutex);
    for (auto& [id, r] : mRequests) {
        // With a limit of 30, a request made at second 10 turns overdue at 40. It stays pending,
        // and a late answer does not lower `unanswered`.
        if (r.answers > 0 || r.overdue || nowSeconds - r.askedAt < limitSeconds) continue;
        r.overdue = true;
        --mWatched;
        ++mCounts[size_t(r.kind)].unanswered;
    }
}

// mNextId runs on, so an answer from before the clearing finds no entry and changes no count,
// though its `inner` is still called.
void AdLedger::Clear() {
    std::lock_guard lock(mMutex);
    mCounts = {};
    mRequests.clear();
    mWatched = 0;
    mReasons.clear();
    mBannerShows = 0;
    mBannerHides = 0;
}

AdKindCounts AdLedger::Of(AdKind kind) const {
    std::lock_guard lock(mMutex);
    return mCounts[size_t(kind)];
}

AdKindCounts AdLedger::Total() const {
    std::lock_guard lock(mMutex);
    AdKindCounts total;
    for (const auto& c : mCounts)
        total.Add(c);
    return total;
}

}  // namespace Kestrel
