#pragma once

#include <array>

namespace Kestrel {

// Where cash comes from: every amount added to an account counts for the source in force when it
// is added (a scope the paying code opens), so a designer can read the share of each.
enum class EarnSource { Board, Offline, FlyingBonus, VideoReward, AdGift, Other };
inline constexpr int kEarnSourceCount = 6;

const char* EarnSourceName(EarnSource source);  // "board", "offline", "flying_bonus", …

class EarnLedger {
public:
    // Marks what is added while it lives as earned from `source`.
    class Scope {
    public:
        explicit Scope(EarnSource source) : mPrevious(sCurrent) { sCurrent = source; }
        ~Scope() { sCurrent = mPrevious; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EarnSource mPrevious;
    };

    static void Credit(double amount) { sTotals[int(sCurrent)] += amount; }
    static double Total(EarnSource source) { return sTotals[int(source)]; }
    static void Reset() { sTotals = {}; }

private:
    static inline EarnSource sCurrent = EarnSource::Other;
    static inline std::array<double, kEarnSourceCount> sTotals{};
};

}  // namespace Kestrel
