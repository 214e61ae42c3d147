#pragma once

#include <cstdint>

namespace engine {

// The engine's shared random generator (xorshift128), seeded once at start-up.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t NextU32();
    static float Value();  // [0, 1]
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // The state of a fresh process, before any seed (the end of a game).
    static void Reset() {
        for (int i = 0; i < 4; ++i)
            sState[i] = kStartState[i];
    }

private:
    static constexpr uint32_t kStartState[4] = {123456789u, 362436069u, 521288629u, 88675123u};
    static inline uint32_t sState[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};
};

}  // namespace engine
