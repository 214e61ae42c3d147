#pragma once

#include <vector>

#include "app/sim/PlayerProfile.h"

namespace kestrel {

// When a profile plays: each session's start, in seconds after the first session of the first day,
// and its length. A day's first session begins at the same hour each day.
struct SimSession {
    int day = 0;
    double start = 0.0;
    double length = 0.0;
};

std::vector<SimSession> SessionsOf(const PlayerProfile& profile, int days);

}  // namespace kestrel
