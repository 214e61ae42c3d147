/*
 * Fills four words of shared state from one seed and derives integers and floats from the sequence
 * they produce.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    sState[0] = seed;
    for (int i = 1; i < 4; ++i)
        sState[i] = 1812433253u * (sState[i - 1] ^ (sState[i - 1] >> 30)) + uint32_t(i);
    // An all-zero state would yield zeros forever.
    if ((sState[0] | sState[1] | sState[2] | sState[3]) == 0) sState[3] = 1;
}

uint32_t Random::NextU32() {
    uint32_t t = sState[0] ^ (sState[0] << 11);
    sState[0] = sState[1];
    sState[1] = sState[2];
    sState[2] = sState[3];
    sState[3] = sState[3] ^ (sState[3] >> 19) ^ t ^ (t >> 8);
    return sState[3];
}

float Random::Value() {
    // The low 23 bits over their maximum, so both 0 and 1 can occur.
    return float(NextU32() & 0x7FFFFFu) / float(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits so the difference cannot overflow. Range(3, 7) has span 4, and a draw of
    // 10 gives 3 + 10 % 4 = 5.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(NextU32() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
