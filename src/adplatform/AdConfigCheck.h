#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

namespace Kestrel {

// Reads an ad configuration document exactly as the game does (the same reading, limits and types) and tells
// an operator what the game will make of it: every problem, the block a player gets, and the ads that block
// produces.
struct AdConfigReport {
    struct Finding {
        bool error;  // the document is not used as written
        std::string text;
    };
    std::vector<Finding> findings;
    bool usable = true;                 // false: the game falls back to a document of its own
    std::string block;                  // the block a player of the given version and query gets
    std::string blockReason;            // check, test, mailiang, ADMode or fetch failed
    Json::Value blockValue;             // the ad-mode block that player gets, as the game reads it
    std::vector<std::string> timeline;  // "m:ss  scene  steps", in time order
    int errors() const;
};

struct AdConfigCheckOptions {
    std::string version;               // the running version
    std::optional<Json::Value> query;  // the launch query object
    double minutes = 10.0;             // of play for the timeline
    double clicksPerMinute = 0.0;      // presses of the main window's actions
    double windowsPerMinute = 0.0;     // windows opened (each closed 5 s later)
    // The game's own interstitial trigger: after this much play without an ad (the ad hint
    // window), and after this many presses of the action buttons.
    double triggerSeconds = 120.0;
    int triggerClicks = 20;
};

AdConfigReport CheckAdConfig(const std::string& documentText, const AdConfigCheckOptions& options);

// True when `word` is not a step name but within two letters of one (ignoring case).
bool LooksLikeMisspeltStep(const std::string& word);

}  // namespace Kestrel
