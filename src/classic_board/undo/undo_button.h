#pragma once

#include <memory>

#include "classic_board/undo_button.h"
#include "platform/input/event_handlers.h"
#include "platform/ui/sprite.h"

namespace platform {
class Button;
class Image;
}

namespace Quenfold {
class ThrottleCallback;
}

namespace Quenfold::UndoPowerUp {

// The plain undo button: asks the board for an undo, and follows the undo manager's state once
// the round has started; it turns off for good at auto-win and at the round's end.
class UndoButton : public IUndoButton {
 public:
  static constexpr float kThrottleSeconds = 0.15f;

  UndoButton();
  ~UndoButton() override;

  void Start() override;
  void AttachToBoardBus(std::shared_ptr<IEventBus> bus) override;
  void SetInteractable(bool isInteractable) override;
  // Bound to the button control.
  void OnClick();

  platform::Button* button = nullptr;
  std::unique_ptr<ThrottleCallback> clickAction;
  std::shared_ptr<IEventBus> boardBus;
  bool backButtonEnabledDuringTutorial = true;
  bool gameStarted = false;
  bool stateBeforeGameStarted = false;

 private:
  void MakeClickAction();
  void Apply(bool active);
  void TurnOffForTheRound();
};

// The undo control made of a touch area and an arrow whose sprite shows the state.
class UndoTouchInput : public IUndoButton, public platform::IPointerClickHandler {
 public:
  UndoTouchInput();
  ~UndoTouchInput() override;

  void AttachToBoardBus(std::shared_ptr<IEventBus> bus) override;
  void SetInteractable(bool isInteractable) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;

  bool listenToStateChangedEvent = true;
  platform::SpriteRef undoActive;
  platform::SpriteRef undoInactive;
  platform::Image* ArrowImage = nullptr;
  platform::Button* button = nullptr;
  std::unique_ptr<ThrottleCallback> clickEvent;
  std::shared_ptr<IEventBus> boardBus;
  bool backButtonEnabledDuringTutorial = true;

 private:
  void Apply(bool active);
  void Forget();
};

}  // namespace Quenfold::UndoPowerUp
