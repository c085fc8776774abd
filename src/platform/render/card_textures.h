#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class Texture;

// Card pictures, painted once per card and pixel size and kept while they fit a memory budget
// (the least recently drawn go first). Rank 0 is the back; suits and ranks as in card_art.h.
class CardTextures {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;
  static constexpr int kMaxSide = 2048;

  // The card at exactly width x height pixels (each clamped to 1 ... kMaxSide).
  static std::shared_ptr<const Texture> Exact(int suit, int rank, int width, int height);
  // The card at the kept size nearest to width x height, or exactly that size when none is
  // kept: for a card whose size changes every frame (one growing or shrinking), so that it is
  // not painted again each frame.
  static std::shared_ptr<const Texture> Nearest(int suit, int rank, int width, int height);

  static std::size_t Count();
  static std::size_t Bytes();  // of the pictures kept, painted or not yet
  static void SetBudget(std::size_t bytes);
  static void ResetForTests();  // empty, default budget
};

}  // namespace platform
