// Small blocks for the object model (scene objects, components, routine frames and their lifetime tokens),
// kept on per-thread free lists by size: a scene of many objects is built and torn down without a trip
// through the general heap for each of them. Memory given to the pool stays with it for the run (the free
// lists serve the next scene). Under AddressSanitizer every block comes from the general heap, so that a
// use after free is still caught.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;
// Blocks handed out so far on every thread (allocation counts add them to the heap's).
std::uint64_t PoolAllocations();

// For std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const { return true; }
};

// Class-scope operator new and delete that take their blocks from the pool (a class with a virtual
// destructor is given the size of the object being deleted).
#define DORVANA_POOLED_ALLOCATION                                                          \
  static void* operator new(std::size_t size) { return ::engine::PoolAllocate(size); }    \
  static void operator delete(void* p, std::size_t size) noexcept { ::engine::PoolFree(p, size); }

}  // namespace engine
