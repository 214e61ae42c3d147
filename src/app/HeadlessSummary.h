#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace kestrel {

// What the run loop knows of a headless run.
struct HeadlessRun {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int quitSignal = 0;        // the signal that ended it early, 0 for none
    std::string adSimSummary;  // what the ad SDK simulator told the game
};

// The one-screen account of a headless run, each line saying what it counts.
void PrintHeadlessSummary(std::ostream& out, const HeadlessRun& run);

}  // namespace kestrel
