#pragma once

// Replaces the global operator new and delete with ones that count allocations. The
// replacements are ordinary definitions, so exactly one .cpp of an executable includes this.
//
// The sanitizers bring their own allocator; under them nothing is replaced and
// QF_COUNTS_ALLOCATIONS is 0, so code that reads the counts builds only when it is 1.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QF_COUNTS_ALLOCATIONS 0
#else
#define QF_COUNTS_ALLOCATIONS 1

namespace AllocationCounter {

inline std::atomic<std::int64_t> total{0};
inline thread_local std::int64_t onThisThread = 0;

// Every allocation so far, on any thread.
inline std::int64_t Total() { return total.load(std::memory_order_relaxed); }
// The allocations the calling thread made; other threads' work cannot disturb a test's count.
inline std::int64_t OnThisThread() { return onThisThread; }

// When set, hears each allocation of this thread, so a benchmark can tell where they are made.
// What it allocates itself is neither heard nor counted.
inline thread_local void (*onAllocation)(std::size_t size) = nullptr;
inline thread_local bool hearing = false;

}  // namespace AllocationCounter

// Out of line, so GCC does not see malloc paired with a delete expression and warn that they
// mismatch (-Wmismatched-new-delete); they do match, through these very functions.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (!AllocationCounter::hearing) {
    AllocationCounter::total.fetch_add(1, std::memory_order_relaxed);
    ++AllocationCounter::onThisThread;
    if (auto* hook = AllocationCounter::onAllocation) {
      AllocationCounter::hearing = true;
      hook(size);
      AllocationCounter::hearing = false;
    }
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif
