/*
 * Adjusts glibc's allocator; with any other C library both calls do nothing.
 */
#include "platform/system/memory.h"

#include <malloc.h>

namespace platform {

void Memory::ReleaseFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Memory::ShareHeapsBetweenThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace platform
