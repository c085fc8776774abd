#pragma once

#include <memory>

#include "classic_board/hint_type.h"
#include "classic_board/i_hint_power_up.h"
#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace Quenfold {

class ThrottleCallback;

// The hint button of the user's classic board: lit while a useful hint exists (always, unless a
// split test says otherwise), and a tap, at most one a second, asks the board for a hint.
class HintButton : public QFBehaviour, public IHintButton, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kAvailableKey = "hint_button_available";
  static constexpr const char* kAlwaysHighlightedKey = "hint_button_always_highlighted";

  HintButton();
  ~HintButton() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;
  void AttachToBoardBus(std::shared_ptr<IEventBus> bus) override;
  virtual void AtHintState(HintPowerUp::HintState state);
  void RequestValuesForSplitTests();

  bool lighted = false;
  platform::SpriteRef bulbActive;
  platform::SpriteRef bulbInactive;
  std::shared_ptr<IEventBus> boardBus;
  platform::Handle<platform::Image> ImageLightBulb;
  platform::Handle<platform::Image> ImageRays;
  std::unique_ptr<ThrottleCallback> clickEvent;
  platform::Handle<platform::Button> button;
  bool isHintAvailable = true;
  bool isAlwaysHighlighted = true;
  bool defaultHighlightState = true;

 protected:
  void OnDestroy() override;
  // Shows the lit or dim look.
  void ShowLight();
  void SetInteractable(bool interactable);

 private:
  void AddListeners();
  void Forget();
};

// Lit and tappable for any proposal, a draw or a deck reset too; only "no hint" turns it off.
class AlwaysEnabledHintButton : public HintButton {
 public:
  void AtHintState(HintPowerUp::HintState state) override;
};

}  // namespace Quenfold
