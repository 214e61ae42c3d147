#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// The local date "yyyy_MM_dd" of a game-clock time (local seconds since 0001-01-01 00:00).
std::string LocalDateText(int64_t currentSeconds);
// Today's local date "yyyy_MM_dd" by the game clock.
std::string TodayText();

}  // namespace Kestrel
