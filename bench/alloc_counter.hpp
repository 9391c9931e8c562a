// Heap allocations made so far in the benchmark binary, counted by its replaced global operator new, and
// the blocks the engine's object pool has handed out.
#pragma once
#include <cstdint>

std::uint64_t BenchAllocations();
