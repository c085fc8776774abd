#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

namespace RAVazuruzud {
class SolitaireBoardModel;
}

// What the board view knows of the buy-magic button (classic_board/magic/): the board it serves.
class IAddMagicButton : public QFBehaviour {
 public:
  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
};

}  // namespace Quenfold
