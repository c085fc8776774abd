#pragma once

#include <optional>
#include <vector>

#include "round/shuffle_model.h"
#include "round/shuffle_modifiers.h"

namespace Quenfold {

// The deal a round driver gives each of its boards: the shuffle it was dealt from and the modifiers
// the round is played with, both kept with the saved round.
struct RoundDeal {
  // None when the round had no tournament to ask for its shuffle.
  std::optional<ShuffleModel> shuffle;
  std::vector<ShuffleModifiers> modifiers;
};

}  // namespace Quenfold
