#include "economy/factory/FactoryTuning.h"

#include "framework/launch/GameLaunch.h"

namespace Kestrel {

FactoryTuning& FactoryTuning::Current() {
    if (GameLaunch::IsEnabled()) return *GameLaunch::Instance();
    static FactoryTuning defaults;
    return defaults;
}

}  // namespace Kestrel
