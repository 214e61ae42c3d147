/*
 * Keeps one process-wide pointer to the registered tuning record, which it does not own, and falls
 * back to a default set built at first use.
 */
#include "economy/factory/FactoryTuning.h"

namespace Kestrel {

namespace {
FactoryTuning* sInForce = nullptr;
}

FactoryTuning& FactoryTuning::Current() {
    if (sInForce) return *sInForce;
    static FactoryTuning defaults;
    return defaults;
}

void FactoryTuning::Use(FactoryTuning* tuning) {
    sInForce = tuning;
}

void FactoryTuning::Forget(const FactoryTuning* tuning) {
    // Forgetting an older record leaves a later registration in force.
    if (sInForce == tuning) sInForce = nullptr;
}

}  // namespace Kestrel
