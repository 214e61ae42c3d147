/*
 * Reads the time from an injected function when one is set, otherwise from the system clock.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace engine {
namespace {
WallClock::Source gSource = nullptr;
void* gContext = nullptr;
}  // namespace

double WallClock::NowSeconds() {
    if (gSource) return gSource(gContext);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(Source source, void* context) {
    gSource = source;
    gContext = context;
}

void WallClock::ResetSource() {
    SetSource(nullptr, nullptr);
}

void WallClock::Manual::Use() {
    // Keeps only a pointer to this clock, so it must outlive its use as the source.
    SetSource([](void* self) { return static_cast<Manual*>(self)->mNow; }, this);
}

}  // namespace engine
