/*
 * Replacements for the global operators new and delete, packed in a macro, send allocations
 * through one function that adds to a shared counter and then calls malloc. The total only grows,
 * so the cost of a piece of code is the difference between two readings.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace testing_support {

// Counts calls of the global operator new in a test executable that replaces it with
// KESTREL_COUNT_ALLOCATIONS(), written once in one of its source files.
inline std::atomic<uint64_t> gAllocations{0};
inline uint64_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

inline void* CountedAllocate(std::size_t bytes) {
    // Atomic so that concurrent threads lose no counts; relaxed because no other memory is
    // published through the counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhausted memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace testing_support

// Expand it at global scope. The deletes are replaced along with the news because memory from
// malloc must go back through free.
#define KESTREL_COUNT_ALLOCATIONS()                         \
    void* operator new(std::size_t bytes) {                 \
        return ::testing_support::CountedAllocate(bytes);   \
    }                                                       \
    void* operator new[](std::size_t bytes) {               \
        return ::testing_support::CountedAllocate(bytes);   \
    }                                                       \
    void operator delete(void* p) noexcept {                \
        std::free(p);                                       \
    }                                                       \
    void operator delete[](void* p) noexcept {              \
        std::free(p);                                       \
    }                                                       \
    void operator delete(void* p, std::size_t) noexcept {   \
        std::free(p);                                       \
    }                                                       \
    void operator delete[](void* p, std::size_t) noexcept { \
        std::free(p);                                       \
    }
