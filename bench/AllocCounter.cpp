/*
 * Replaces the global operator new and delete so heap traffic can be counted. The new forms pass
 * through Allocate or AllocateAligned and the delete forms through Release; these three helpers
 * update two process-wide counters that AllocCount and FreeCount read. The throwing forms turn a
 * null result into std::bad_alloc, while the nothrow forms hand it back.
 */
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough because the counters publish no other data. They are
// constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> gAllocs{0};
std::atomic<uint64_t> gFrees{0};

void* Allocate(std::size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // operator new must return a non-null pointer even for size 0, but malloc(0) may return null,
    // which the throwing forms would report as out of memory.
    if (size == 0) size = 1;
    return std::malloc(size);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (a < sizeof(void*)) a = sizeof(void*);
    // Rounds up to a multiple of the alignment, as aligned_alloc traditionally requires: 100 bytes
    // at alignment 64 become 163 / 64 * 64 = 128.
    std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}
// std::free accepts memory from both malloc and aligned_alloc, so every delete form can end here
// and ignore its size and alignment arguments.
void Release(void* p) {
    // Deleting null is legal and frees nothing, so it must not raise the count.
    if (!p) return;
    gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

namespace bench {
uint64_t AllocCount() {
    return gAllocs.load(std::memory_order_relaxed);
}
uint64_t FreeCount() {
    return gFrees.load(std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
