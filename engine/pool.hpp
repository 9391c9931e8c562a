// Small blocks for the object model (scene objects, components, routine frames, their lifetime tokens and
// the lists objects keep), carved by size from per-thread chunks: a scene of many objects is built and torn
// down without a trip through the general heap for each of them. A chunk whose blocks have all come back
// starts again from its first block, so that the objects of the next scene lie in the order they are made
// (and are walked in that order) however the last scene's were freed. Memory given to the pool stays with it
// for the run. Under AddressSanitizer every block comes from the general heap, so that a use after free is
// still caught.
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
