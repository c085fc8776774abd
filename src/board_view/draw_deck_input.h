#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the input of the empty draw-pile slot, whose click turns the discard pile back and draws; the
// board view grows it.
class DrawDeckInput : public platform::Component {
 public:
  virtual void OnPointerClick() = 0;
};

}  // namespace Quenfold
