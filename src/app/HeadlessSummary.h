#pragma once

#include <cstdint>
#include <ostream>

namespace kestrel {

// The one-screen account of a headless run.
void PrintHeadlessSummary(std::ostream& out, int64_t frames, double gameSeconds, double wallSeconds);

}  // namespace kestrel
