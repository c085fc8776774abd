#pragma once

#include <atomic>
#include <cstdint>

namespace platform::SceneChanges {

// A count of changes to what the UI fits itself to: placements, rectangles, the tree of objects,
// which components are there and enabled, and canvas groups. Parts that would otherwise work the
// same answer out again every frame remember the count they fitted at and skip while it stands.
// Relaxed: a lost step between threads still leaves a different count.
inline std::atomic<std::uint64_t> count{1};
// The same count for the changes of watched objects alone (Transform::Watch), and the screen's:
// a part that reads only objects it watches skips the frames in which cards fly, sparkles come and
// go and cards change piles.
inline std::atomic<std::uint64_t> watched{1};

inline void Bump(std::atomic<std::uint64_t>& c) { c.store(c.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
// A change every part hears.
inline void Note() {
  Bump(count);
  Bump(watched);
}
// A change of one object, which the parts that read only watched objects hear if it is watched.
inline void NoteChangeOf(bool watchedObject) {
  Bump(count);
  if (watchedObject) Bump(watched);
}
inline std::uint64_t Now() { return count.load(std::memory_order_relaxed); }
inline std::uint64_t NowWatched() { return watched.load(std::memory_order_relaxed); }

}  // namespace platform::SceneChanges

namespace platform::TreeChanges {

// A count of changes to the tree alone: an object made, moved under another parent, given a
// component, or beginning to be destroyed. Positions, sizes, sibling order, activity and enabled
// flags leave it standing. Each object also keeps the count at its own last change, so an answer
// about the way up from an object can be kept while cards move elsewhere
// (SceneObject::WayUpStandsSince). It only ever grows, even with threads racing: a stamp later
// than a count read is always greater than it.
inline std::atomic<std::uint64_t> count{1};

// The count after this change.
inline std::uint64_t Note() { return count.fetch_add(1, std::memory_order_relaxed) + 1; }
inline std::uint64_t Now() { return count.load(std::memory_order_relaxed); }

}  // namespace platform::TreeChanges
