#pragma once

namespace Quenfold {

// Stand-in: a button view told each change of its button's interactable flag; the Orlun game screen grows it.
class IButtonInteractableState {
 public:
  virtual ~IButtonInteractableState() = default;
  virtual void InteractableStateChanged(bool interactable) = 0;
};

}  // namespace Quenfold
