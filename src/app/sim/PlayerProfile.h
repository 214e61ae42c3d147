#pragma once

#include <optional>
#include <string>

namespace kestrel {

// How the built-in player chooses among the actions cash buys now: by payback (the patient player),
// the cheapest first, or merging before anything else and then by payback.
enum class ChoiceRule { Payback, Cheapest, MergeFirst };

const char* ChoiceRuleName(ChoiceRule rule);  // "payback", "cheapest", "merge-first"

// A kind of player, read from a small JSON file (assets/Profiles): when and how long it plays, how
// often it bears a rewarded video, what it taps around the main screen, how it chooses.
struct PlayerProfile {
    std::string name;
    int sessionsPerDay = 4;
    double sessionMinutes = 8.0;
    double pauseMinutes = 180.0;    // between two sessions of a day; the night lasts the rest
    double firstSessionHour = 8.0;  // local hour of the clock the day's first session starts at
    // At most one rewarded video per this many minutes of play; empty: never a video.
    std::optional<double> videoGapMinutes = 3.0;
    bool tapsFlyingBonus = true;    // takes the flying bonus and the bonus buttons (by video)
    bool takesNoticeVideos = true;  // takes the larger offline income a notice offers for a video
    ChoiceRule choice = ChoiceRule::Payback;
    unsigned seed = 1;  // the game's random numbers and the ad simulator's

    double PlaySecondsPerDay() const { return sessionsPerDay * sessionMinutes * 60.0; }
};

// Reads a profile; on a problem returns false with `error` naming the field ("video_gap_minutes:
// must be a number above 0 or null"). Unknown fields are refused too: a misspelt field would
// otherwise silently play the default.
bool ReadPlayerProfile(const std::string& path, PlayerProfile& out, std::string& error);
bool ParsePlayerProfile(const std::string& text, PlayerProfile& out, std::string& error);

}  // namespace kestrel
