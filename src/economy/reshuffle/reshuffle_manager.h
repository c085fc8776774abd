#pragma once

namespace Quenfold {

// Stand-in: the reshuffle balance keeper that its module makes at start; the store grows it into
// the stored keeper.
class ReshuffleManager {
 public:
  virtual ~ReshuffleManager() = default;
  // The reshuffle balance.
  virtual int GetAvailableCurrency() = 0;
};

}  // namespace Quenfold
