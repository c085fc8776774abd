#pragma once

#include <memory>

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::RAVazuruzud {

// Stand-in: the classic board as board messages carry it; the classic board grows it into its model.
class SolitaireBoardModel {
 public:
  virtual ~SolitaireBoardModel() = default;
  // The board's own bus.
  std::shared_ptr<IEventBus> myBus;
};

}  // namespace Quenfold::RAVazuruzud
