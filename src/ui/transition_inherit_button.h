#pragma once

#include "platform/ui/button.h"

namespace Quenfold {

// Stand-in: a button that can keep looking interactable while it ignores clicks; the UI kit grows it.
class TransitionInheritButton : public platform::Button {
 public:
  void Press() override {
    if (canClick) Button::Press();
  }

  bool canClick = true;
};

}  // namespace Quenfold
