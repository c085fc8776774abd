#pragma once

#include <vector>

#include "platform/scene/handle.h"
#include "platform/ui/button.h"

namespace Quenfold {

class SelectableStateGraphic;

// A button whose listed state graphics (its label, an icon elsewhere) follow its state, and that
// can keep looking interactable while it ignores clicks: the board's controls clear canClick
// while a move plays.
class TransitionInheritButton : public platform::Button {
 public:
  void Press() override {
    if (canClick) Button::Press();
  }

  std::vector<platform::Handle<SelectableStateGraphic>> otherButtons;
  bool canClick = true;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

// A button whose state reaches every state graphic on its object and its active descendants.
class ParentButton : public platform::Button {
 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace Quenfold
