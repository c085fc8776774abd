#pragma once

namespace Quenfold::RAVazuruzud {

// Stand-in: the classic board as board messages carry it; the classic board grows it into its model.
class SolitaireBoardModel {
 public:
  virtual ~SolitaireBoardModel() = default;
};

}  // namespace Quenfold::RAVazuruzud
