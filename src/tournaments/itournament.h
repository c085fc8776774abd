#pragma once

#include "round/shuffle_model.h"

namespace Quenfold {

// Stand-in: the running tournament's deal, as the saved round reads it; the tournaments grow it.
class ITournament {
 public:
  virtual ~ITournament() = default;
  // The deal the round is played on.
  virtual ShuffleModel GetCurrentShuffle() const = 0;
};

}  // namespace Quenfold
