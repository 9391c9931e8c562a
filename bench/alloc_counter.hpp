// Heap allocations made so far in the benchmark binary, counted by its replaced global operator new.
#pragma once
#include <cstdint>

std::uint64_t BenchAllocations();
