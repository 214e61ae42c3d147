/*
 * Turns a profile's minutes into sessions in seconds, day by day: with 10-minute sessions and
 * 50-minute pauses, day 1's second session starts at 90000.
 */
#include "app/sim/SimTimeline.h"

namespace kestrel {

std::vector<SimSession> SessionsOf(const PlayerProfile& profile, int days) {
    std::vector<SimSession> sessions;
    const double length = profile.sessionMinutes * 60.0;
    const double step = length + profile.pauseMinutes * 60.0;
    for (int day = 0; day < days; ++day)
        for (int s = 0; s < profile.sessionsPerDay; ++s)
            sessions.push_back({day, day * 86400.0 + s * step, length});
    return sessions;
}

}  // namespace kestrel
