#include "framework/numbers/LCGRandom.h"

namespace Kestrel {

float LCGRandom::Range(float begin, float end) {
    // The product wraps like the original 64-bit arithmetic instead of overflowing.
    int64_t product = int64_t(uint64_t(mSeed) * uint64_t(DN_9301) + uint64_t(DN_49297));
    mSeed = product % DN_233280;
    return begin + (end - begin) * (float(mSeed) / float(DN_233280));
}

}  // namespace Kestrel
