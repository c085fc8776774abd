#pragma once

#include "orlun_view/i_button_interactable_state.h"
#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the Orlun menu bar's menu button, which follows its button's interactable flag; the Orlun
// game screen grows it.
class ExtendedMenuButton : public platform::Component, public IButtonInteractableState {
 public:
  void InteractableStateChanged(bool value) override { interactable = value; }

  bool interactable = true;
};

}  // namespace Quenfold
