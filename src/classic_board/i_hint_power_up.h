#pragma once

#include <memory>

namespace platform {
class SceneObject;
}

namespace Quenfold {

class IEventBus;
class SolitaireBoardKlondikeVM;

// What the board view connects on the hint button's object when it is placed on the user's board
// (the button, its animator and the idle auto-hint, classic_board/hint_power_up/).
class IHintButton {
 public:
  virtual ~IHintButton() = default;
  virtual void AttachToBoardBus(std::shared_ptr<IEventBus> bus) = 0;
};

class IHintAnimator {
 public:
  virtual ~IHintAnimator() = default;
  virtual void Init(SolitaireBoardKlondikeVM* boardViewModel, platform::SceneObject* deckReset,
                    platform::SceneObject* buttonMagic) = 0;
};

class IAutoHint {
 public:
  virtual ~IAutoHint() = default;
  virtual void SetBoardViewModel(SolitaireBoardKlondikeVM* viewModel) = 0;
};

}  // namespace Quenfold
