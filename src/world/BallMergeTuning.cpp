/*
 * Answers Current with the record last passed to Use, which is held by pointer and must outlive
 * its registration, or else with static defaults.
 */
#include "world/BallMergeTuning.h"

namespace Kestrel {

namespace {
const BallMergeTuning* sInForce = nullptr;
}

const BallMergeTuning& BallMergeTuning::Current() {
    if (sInForce) return *sInForce;
    static const BallMergeTuning defaults;
    return defaults;
}

void BallMergeTuning::Use(const BallMergeTuning* tuning) {
    sInForce = tuning;
}

void BallMergeTuning::Forget(const BallMergeTuning* tuning) {
    // A record already replaced by another must not remove its successor.
    if (sInForce == tuning) sInForce = nullptr;
}

}  // namespace Kestrel
