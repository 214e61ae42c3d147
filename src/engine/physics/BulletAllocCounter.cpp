#include "engine/physics/BulletAllocCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<uint64_t> gAllocations{0};
bool gInstalled = false;

void* CountingAlloc(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void CountingFree(void* block) {
    std::free(block);
}

}  // namespace

// Bullet's default allocator also sits on malloc/free, so blocks taken before the counter was
// installed are freed correctly through it.
void BulletAllocCounter::Install() {
    if (gInstalled) return;
    gInstalled = true;
    btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
}

uint64_t BulletAllocCounter::Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace engine
