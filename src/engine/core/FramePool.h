#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Size-classed free lists for coroutine frames and other small main-thread objects: once a frame
// of a size has been used it is reused, so starting routines in steady play does not allocate.
class FramePool {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes);
    // Blocks handed out from the system since start (for allocation-counting benchmarks).
    static uint64_t SystemAllocations();
};

}  // namespace engine
