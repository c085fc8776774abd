#pragma once

namespace platform {

// The process's heap as the operating system sees it.
class Memory {
 public:
  // Gives the heap's free pages back to the system. Rounds and loads free much more than they
  // keep, and the allocator otherwise holds those pages for good; call it between rounds, not
  // every frame (it walks the heap). The C library's allocator only: the shipped game's jemalloc
  // gives freed pages back by itself after a few seconds.
  static void ReleaseFreePages();
  // Keeps the worker threads (saves, requests) on the main heap instead of one heap each:
  // their allocations are small and short, and every extra heap keeps pages of its own. Call it
  // first thing, before any thread starts. (jemalloc is set to one arena where it is linked.)
  static void ShareHeapsBetweenThreads();
};

}  // namespace platform
