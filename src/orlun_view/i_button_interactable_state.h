#pragma once

namespace Quenfold {

// A button view told each change of its button's interactable flag.
class IButtonInteractableState {
 public:
  virtual ~IButtonInteractableState() = default;
  virtual void InteractableStateChanged(bool interactable) = 0;
};

}  // namespace Quenfold
