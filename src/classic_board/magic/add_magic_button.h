#pragma once

#include <memory>

#include "classic_board/i_add_magic_button.h"
#include "platform/input/event_handlers.h"

namespace platform {
class Button;
}

namespace Quenfold {

class IEventBus;
class ThrottleCallback;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// The buy-magic button beside the magic button: opens the magic shop, at most once a second,
// never while the board animates or a shop is open.
class AddMagicButton : public IAddMagicButton, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kThrottleName = "AddMagicButtonClick";

  AddMagicButton();
  ~AddMagicButton() override;

  void AttachToBoardBus(std::shared_ptr<IEventBus> bus);
  void OnPointerClick(platform::PointerEventData& eventData) override;

  std::shared_ptr<IEventBus> boardBus;
  bool canPressButton = true;
  platform::Button* myButton = nullptr;
  std::unique_ptr<ThrottleCallback> callback;
  bool pointerDownCalled = false;
};

}  // namespace Quenfold
