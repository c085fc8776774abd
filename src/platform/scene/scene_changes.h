#pragma once

#include <atomic>
#include <cstdint>

namespace platform::SceneChanges {

// A count of changes to what the UI fits itself to: placements, rectangles, the tree of objects,
// which components are there and enabled, and canvas groups. Parts that would otherwise work the
// same answer out again every frame remember the count they fitted at and skip while it stands.
// Relaxed: a lost step between threads still leaves a different count.
inline std::atomic<std::uint64_t> count{1};

inline void Note() { count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
inline std::uint64_t Now() { return count.load(std::memory_order_relaxed); }

}  // namespace platform::SceneChanges
