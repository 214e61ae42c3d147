#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The game's state as short texts, read from the running game for the script's `print` and the
// headless summary. Every value reads without creating a manager; before start-up has made one,
// the value is empty.
class GameReadout {
public:
    // The names `print` accepts: cash, earned, videos, diamonds, income_per_s, factory, layout,
    // balls, ball_levels, the four prices, open_windows, last_tip, sounds, ACTION.state, time (game
    // seconds since start-up), merges, summons, factories_unlocked, boosts (the running ones as
    // speed:SECONDS, profit:SECONDS, auto:SECONDS); and the ad layer's ads_* names (AdReadout).
    static const std::vector<std::string>& Names();
    static bool IsName(std::string_view name);
    // The value of a known name, or nullopt for an unknown one.
    static std::optional<std::string> Value(std::string_view name);

    // The effects started so far, "click:2,coin:40" (by clip name, each that played at least once).
    static std::string SoundsPlayed();

    // Start-up has ended now (the first call counts): `time` and the run's earnings count from here.
    static void NoteStartupDone();
    // The game time at which start-up ended, once it has.
    static std::optional<double> StartupDoneAt();
    // Cash earned since start-up ended (0 before).
    static double EarnedSinceStartup();

    // Rewarded videos watched to the end since the process started.
    static int VideosWatched();
    // Starts counting the videos; safe to call more than once.
    static void StartCounting();
};

// A number as the shortest text that reads back to the same double ("1234.5", "1e+96").
std::string NumberText(double value);

}  // namespace kestrel
