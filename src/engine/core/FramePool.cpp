/*
 * Keeps a free list per size class and calls malloc when the list is empty or the size is above
 * the largest class. Freed class blocks stay on their list for reuse, and nothing here locks.
 */
#include "engine/core/FramePool.h"

#include <cstdlib>
#include <new>

namespace engine {
namespace {

constexpr size_t kMinClassBytes = 64;
constexpr int kClassCount = 8;  // 64 .. 8192 bytes; larger frames go to the system allocator

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* gFree[kClassCount] = {};
uint64_t gSystemAllocations = 0;

// 100 bytes gives class 1 (128 bytes); 8193 gives -1.
int ClassOf(size_t bytes) {
    size_t size = kMinClassBytes;
    for (int c = 0; c < kClassCount; ++c, size <<= 1)
        if (bytes <= size) return c;
    return -1;
}

}  // namespace

void* FramePool::Allocate(size_t bytes) {
    int c = ClassOf(bytes);
    if (c >= 0 && gFree[c]) {
        FreeBlock* block = gFree[c];
        gFree[c] = block->next;
        return block;
    }
    ++gSystemAllocations;
    // The full class size, so the block fits later requests of its class.
    size_t size = c >= 0 ? kMinClassBytes << c : bytes;
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

// The size must fall in the class the block was allocated with, since the block itself carries no
// size.
void FramePool::Free(void* block, size_t bytes) {
    if (!block) return;
    int c = ClassOf(bytes);
    if (c < 0) {
        std::free(block);
        return;
    }
    auto* node = static_cast<FreeBlock*>(block);
    node->next = gFree[c];
    gFree[c] = node;
}

uint64_t FramePool::SystemAllocations() {
    return gSystemAllocations;
}

}  // namespace engine
