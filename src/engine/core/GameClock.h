#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The clock the game reads for its own times: boosts, the ad-free period, offline income, play
// time, ad cool-downs. A run that plays in real time reads the wall clock (WallClock). A run that
// does not (headless, or a window stepping a fixed frame) starts the clock at a chosen moment; it
// then reads that moment plus the game time played since, so its timers agree with its frames
// however fast the machine steps them. Store backups, log stamps and network requests keep the
// wall clock.
class GameClock {
public:
    // Unix seconds on the game's clock.
    static double NowSeconds();
    // From now on the clock reads `unixSeconds` plus the unscaled game time played from this call.
    static void StartAt(double unixSeconds);
    // Back to the wall clock.
    static void FollowWallClock();
    static bool FollowsFrames();

    // An ISO 8601 time ("2027-01-01T00:00:00Z", "2027-01-01T08:00:00+08:00", "2027-01-01 00:00:00",
    // seconds may carry a fraction; no zone means UTC) as Unix seconds; empty when it is not one.
    static std::optional<double> ParseIsoTime(std::string_view text);
};

}  // namespace engine
