#pragma once

namespace Quenfold::HintPowerUp {

class Hint;

// Stand-in: the classic board's move adviser; the classic hint power-up grows its conditions.
class HintStrategy {
 public:
  virtual ~HintStrategy() = default;
  // The best move now, or none.
  virtual Hint* getAvailableHint() { return nullptr; }
};

}  // namespace Quenfold::HintPowerUp
