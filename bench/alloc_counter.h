#pragma once
#include <atomic>
#include <cstddef>

// Heap allocations made by the whole process (every benchmark executable links the counting
// operator new), so a benchmark can show that a steady-state step allocates nothing.
extern std::atomic<std::size_t> gAllocationCount;
