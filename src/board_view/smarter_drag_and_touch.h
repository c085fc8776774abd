#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the touch input of a card view, whose click acts as the player's tap on the card; the board
// view grows it into the drag and touch input.
class SmarterDragAndTouch : public platform::Component {
 public:
  bool touchTriggered = false;
  virtual void OnPointerClick() = 0;
};

}  // namespace Quenfold
