#pragma once

#include <cstdint>

namespace Kestrel {

// Runs once before the first scene loads.
class Init {
public:
    static constexpr uint32_t kRandomSeed = 2199032;
    static void OnBeforeSceneLoadRuntimeMethod();
};

}  // namespace Kestrel
