// The object pool: blocks come back in any order, and the next scene is still laid out in the order it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/pool.hpp"

namespace {

// On a thread of its own, whose chunks no other test has used.
TEST(PoolTest, BlocksGivenBackInAnyOrderComeOutAgainInAddressOrder) {
  const std::uint64_t before = engine::PoolAllocations();
  engine::PoolFree(engine::PoolAllocate(256), 256);
  if (engine::PoolAllocations() == before) GTEST_SKIP() << "blocks come from the general heap in this build";

  std::thread([] {
    for (std::size_t size : {32u, 112u, 256u}) {
      const std::size_t count = 1000;  // several chunks of each size
      std::vector<void*> blocks;
      for (std::size_t i = 0; i < count; ++i) blocks.push_back(engine::PoolAllocate(size));
      std::vector<void*> shuffled = blocks;
      std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
      for (void* p : shuffled) engine::PoolFree(p, size);

      std::vector<void*> again;
      for (std::size_t i = 0; i < count; ++i) again.push_back(engine::PoolAllocate(size));
      // Chunk by chunk in rising addresses: within a chunk never a step down.
      std::size_t steps_down = 0;
      for (std::size_t i = 1; i < count; ++i) steps_down += again[i] < again[i - 1] ? 1 : 0;
      EXPECT_LE(steps_down, count * size / (64 * 1024) + 1) << size << "-byte blocks come out scattered";
      // The same chunks serve the next round (a chunk is 64 KB, aligned to its size).
      auto chunk = [](void* p) { return reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{0xffff}; };
      std::set<std::uintptr_t> chunks;
      for (void* p : blocks) chunks.insert(chunk(p));
      for (void* p : again) EXPECT_TRUE(chunks.count(chunk(p))) << size << "-byte blocks: the pool grew";
      for (void* p : again) engine::PoolFree(p, size);
    }
  }).join();
}

}  // namespace
