#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Kestrel {

// A small linear congruential generator whose sequence is fixed by its seed, for replayable
// shuffles.
class LCGRandom {
public:
    static constexpr int64_t DN_9301 = 9301;
    static constexpr int64_t DN_49297 = 49297;
    static constexpr int64_t DN_233280 = 233280;
    static constexpr int64_t DN_2332800 = 233280;  // the same modulus, whatever the name says

    LCGRandom() = default;
    explicit LCGRandom(int64_t seed) { SetSeed(seed); }

    int64_t Seed() const { return mOriginalSeed; }
    void SetSeed(int64_t seed) {
        mSeed = seed;
        mOriginalSeed = seed;
    }

    // begin + (end - begin) × the next step / 233280, in single precision.
    float Range(float begin, float end);

    // Fisher–Yates from the last index down; returns the same list.
    template <class T>
    std::vector<T>& Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 0;) {
            // A negative seed gives negative steps, and float rounding can reach i + 1: keep j in range.
            double draw = std::floor(double(Range(0, 1)) * double(i + 1));
            size_t j = draw < 0 ? 0 : (draw > double(i) ? i : size_t(draw));
            std::swap(list[i], list[j]);
        }
        return list;
    }

    int64_t mSeed = 0;
    int64_t mOriginalSeed = 0;
};

}  // namespace Kestrel
