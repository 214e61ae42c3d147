#pragma once

#include <json/json.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kestrel {

// One simulated run as the report shows it: where it came from, when each milestone was reached,
// and its time series. Every number is read from the running game.
struct RunRecord {
    struct Sample {
        double play = 0.0;   // game seconds played since the start
        double clock = 0.0;  // seconds since the start on the game's wall clock (absences included)
        double cash = 0.0;
        double incomeShown = 0.0;   // the income per second the game shows
        double incomeEarned = 0.0;  // cash earned per second of play since the last sample
        int layout = 0;
        int balls = 0;
        int factory = 0;
    };
    // What one session did: the actions by kind and how each was paid, videos and ads shown.
    struct Session {
        int day = 0;
        double startPlay = 0.0;
        double startClock = 0.0;
        std::map<std::string, int> paid;      // by action: summon, merge, layout, income
        std::map<std::string, int> byVideo;   // the same actions, by video
        int bonusVideos = 0;                  // videos for flying bonuses and notices
        std::map<std::string, int> adsShown;  // by kind: rewarded, interstitial, custom, banner
        double earned = 0.0;
    };
    struct Milestone {
        double play = 0.0;
        double clock = 0.0;
    };

    std::string label;  // "main" or "against"
    std::string assets;
    std::string profileName;
    std::string profileFile;
    std::string profileText;  // the profile as read
    std::string speed;
    std::string document;  // which ad document the run used
    std::string adSim;
    unsigned seed = 0;
    int days = 0;
    double startUnix = 0.0;  // the game's clock at the start (Unix seconds)
    double wallSeconds = 0.0;
    std::map<std::string, Milestone> milestones;
    std::vector<Sample> samples;
    std::vector<Session> sessions;
    std::map<std::string, double> earnedBy;  // board, offline, flying_bonus, video_reward, ad_gift, other
    double longestStallSecs = 0.0;           // longest stretch of play with no action cash could buy
    double longestStallAt = 0.0;             // play seconds when it began
    double finalCash = 0.0;
    double totalEarned = 0.0;
    double playSeconds = 0.0;

    Json::Value ToJson() const;
    static RunRecord FromJson(const Json::Value& value);
};

}  // namespace kestrel
