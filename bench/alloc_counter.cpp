// The benchmark binary's global operator new and delete (every form), counting each allocation.
#include "bench/alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/pool.hpp"

namespace {
// Initialised at compile time, so allocations made by static constructors in other files already
// find a valid counter.
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// Relaxed order is enough: the number is only a total, and no other data is published through it.
std::uint64_t BenchAllocations() { return g_allocations.load(std::memory_order_relaxed) + engine::PoolAllocations(); }

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a failure here, so a zero size asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the scalar form, which counts, so an array allocation is counted once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
