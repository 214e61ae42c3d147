#pragma once

#include <cstdint>

namespace bench {

// The bench executable replaces the global operator new and delete (AllocCounter.cpp, the only
// replacement in it) to count heap allocations. Any benchmark may read the counters; compare two
// readings around the code under test.
uint64_t AllocCount();  // allocations since the process began
uint64_t FreeCount();   // deallocations since the process began

// Allocations made while it lived.
class AllocScope {
public:
    AllocScope() : mStart(AllocCount()) {}
    uint64_t Count() const { return AllocCount() - mStart; }

private:
    uint64_t mStart;
};

}  // namespace bench
