#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace Quenfold {

namespace BoardV2 {
class Pile;
}

// Stand-in: the scene component that shows one pile, as far as the board reads it; the board view grows it.
class PileView : public platform::Component {
 public:
  std::shared_ptr<BoardV2::Pile> myPile;
};

}  // namespace Quenfold
