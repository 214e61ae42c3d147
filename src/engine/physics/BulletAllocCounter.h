#pragma once

#include <cstdint>

namespace engine {

// Counts the blocks Bullet takes through btAlignedAlloc (every Bullet object and array), for the
// benchmarks that count heap allocations per frame. Installing is idempotent and cheap.
class BulletAllocCounter {
public:
    static void Install();
    static uint64_t Allocations();
};

}  // namespace engine
