#include "engine/pool.hpp"

#include <atomic>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

// Blocks up to a cache line come in steps of 16 bytes; larger ones in whole cache lines, starting on one,
// so that the first lines of an object, where the walks over many objects read, are never split over more
// lines than they need.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;
constexpr std::size_t kLargest = 512;  // larger blocks come from the general heap
constexpr std::size_t kSmallClasses = kLine / kGrain;
constexpr std::size_t kClasses = kSmallClasses + kLargest / kLine - 1;
// Chunks are aligned to their size, so that a block finds its chunk from its address.
constexpr std::size_t kChunk = 64 * 1024;
// Chunks are cut from regions of one large page each where the system has them: a scene of many objects
// spans several kinds of chunk, and walking it over small pages would miss the address cache at every few
// objects.
constexpr std::size_t kRegion = 2 * 1024 * 1024;

std::size_t ClassOf(std::size_t size) {
  return size <= kLine ? (size + kGrain - 1) / kGrain - 1 : kSmallClasses + (size + kLine - 1) / kLine - 2;
}
std::size_t BlockSize(std::size_t k) { return k < kSmallClasses ? (k + 1) * kGrain : (k - kSmallClasses + 2) * kLine; }

struct FreeBlock {
  FreeBlock* next;
};

struct ThreadPool;

// The head of a chunk (its first cache line); the blocks follow.
struct Chunk {
  ThreadPool* owner;     // the thread that carves it
  FreeBlock* free;       // blocks given back since the chunk last started again, reused first
  char* next;            // the first block never handed out since then
  char* end;
  std::size_t live;      // blocks handed out and not given back
  Chunk* next_partial;   // the owner's chunks of this size that have blocks to give, besides the current one
  std::uint32_t k;
  bool partial;
};
static_assert(sizeof(Chunk) <= kLine);

char* FirstBlock(Chunk* c) { return reinterpret_cast<char*>(c) + kLine; }

// Plain data, so that a thread's lists need no destructor (chunks are never given back).
struct ThreadPool {
  Chunk* current[kClasses];
  Chunk* partial[kClasses];
  char* region_next;  // the rest of the region chunks are cut from
  char* region_end;
};
thread_local ThreadPool t_pool;
std::atomic<std::uint64_t> g_blocks{0};

char* NewRegion() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Mapped afresh (never pages the heap has already touched in small pages), one region's size over, and
  // cut down to the aligned region inside.
  void* mapped = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) {
    auto* start = static_cast<char*>(mapped);
    auto* region = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kRegion - 1) & ~(kRegion - 1));
    if (region != start) munmap(start, static_cast<std::size_t>(region - start));
    if (region + kRegion != start + 2 * kRegion)
      munmap(region + kRegion, static_cast<std::size_t>(start + 2 * kRegion - (region + kRegion)));
    madvise(region, kRegion, MADV_HUGEPAGE);  // only advice: small pages serve as well where it is refused
    return region;
  }
#endif
  return static_cast<char*>(::operator new(kRegion, std::align_val_t{kRegion}));
}

Chunk* NewChunk(ThreadPool& pool, std::size_t k) {
  if (pool.region_next == pool.region_end) {
    pool.region_next = NewRegion();
    pool.region_end = pool.region_next + kRegion;
  }
  auto* c = reinterpret_cast<Chunk*>(pool.region_next);
  pool.region_next += kChunk;
  const std::size_t block = BlockSize(k);
  c->owner = &pool;
  c->free = nullptr;
  c->next = FirstBlock(c);
  c->end = FirstBlock(c) + (kChunk - kLine) / block * block;
  c->live = 0;
  c->next_partial = nullptr;
  c->k = static_cast<std::uint32_t>(k);
  c->partial = false;
  return c;
}

void* TakeBlock(Chunk* c, std::size_t block) {
  if (FreeBlock* b = c->free) {
    c->free = b->next;
    ++c->live;
    return b;
  }
  if (c->next + block <= c->end) {
    void* p = c->next;
    c->next += block;
    ++c->live;
    return p;
  }
  return nullptr;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  g_blocks.fetch_add(1, std::memory_order_relaxed);
  const std::size_t k = ClassOf(size);
  const std::size_t block = BlockSize(k);
  ThreadPool& pool = t_pool;
  if (Chunk* c = pool.current[k])
    if (void* p = TakeBlock(c, block)) return p;
  // The current chunk is full: the next one with room, or a new one.
  while (Chunk* c = pool.partial[k]) {
    pool.partial[k] = c->next_partial;
    c->next_partial = nullptr;
    c->partial = false;
    pool.current[k] = c;
    if (void* p = TakeBlock(c, block)) return p;
  }
  Chunk* c = NewChunk(pool, k);
  pool.current[k] = c;
  return TakeBlock(c, block);
}

void PoolFree(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(p);
    return;
  }
  auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kChunk} - 1));
  ThreadPool& pool = t_pool;
  // A block given back on another thread than the one that carved it is not reused (no engine thread but
  // the world's own frees objects).
  if (c->owner != &pool) return;
  if (--c->live == 0) {
    // Every block is back: the chunk starts again from its first block, in address order.
    c->free = nullptr;
    c->next = FirstBlock(c);
  } else {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = c->free;
    c->free = b;
  }
  if (c != pool.current[c->k] && !c->partial) {
    c->partial = true;
    c->next_partial = pool.partial[c->k];
    pool.partial[c->k] = c;
  }
}

std::uint64_t PoolAllocations() { return g_blocks.load(std::memory_order_relaxed); }

}  // namespace engine
