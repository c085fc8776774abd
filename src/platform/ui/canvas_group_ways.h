#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class CanvasGroup;

// The canvas groups at and above one object, nearest first, as the tree stood at `at` (0: none
// kept), for an asker that keeps its own: a button asks every frame whether it may be pressed.
struct CanvasGroupWay {
  std::uint64_t at = 0;
  std::size_t count = 0;
  std::array<const CanvasGroup*, 6> groups{};
};

// How often a group's question walked an object's way up instead of taking it as kept: the same
// few buttons ask every frame, and a way up that stands is not walked again.
std::uint64_t CanvasGroupWaysWalked();

}  // namespace platform
