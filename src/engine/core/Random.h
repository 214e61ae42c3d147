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

private:
    static inline uint32_t sState[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
