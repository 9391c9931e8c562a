#include "engine/pool.hpp"

#include <atomic>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;        // block sizes are multiples of it (and blocks aligned to it)
constexpr std::size_t kLargest = 512;     // larger blocks come from the general heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunk = 64 * 1024;  // carved into blocks of one size as a class runs dry

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that a thread's lists need no destructor: blocks freed on another thread simply join that
// thread's lists, as chunks are never given back.
struct ThreadPool {
  FreeBlock* free[kClasses];
  char* chunk_at[kClasses];
  std::size_t chunk_left[kClasses];
};
thread_local ThreadPool t_pool;
std::atomic<std::uint64_t> g_blocks{0};

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  g_blocks.fetch_add(1, std::memory_order_relaxed);
  const std::size_t k = ClassOf(size);
  ThreadPool& pool = t_pool;
  if (FreeBlock* b = pool.free[k]) {
    pool.free[k] = b->next;
    return b;
  }
  const std::size_t block = (k + 1) * kGrain;
  if (pool.chunk_left[k] < block) {
    pool.chunk_at[k] = static_cast<char*>(::operator new(kChunk));
    pool.chunk_left[k] = kChunk;
  }
  void* p = pool.chunk_at[k];
  pool.chunk_at[k] += block;
  pool.chunk_left[k] -= block;
  return p;
}

void PoolFree(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(p);
    return;
  }
  ThreadPool& pool = t_pool;
  const std::size_t k = ClassOf(size);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = pool.free[k];
  pool.free[k] = b;
}

std::uint64_t PoolAllocations() { return g_blocks.load(std::memory_order_relaxed); }

}  // namespace engine
