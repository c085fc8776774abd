#pragma once

#include "classic_board/views/magic_button.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class DashboardEventsManager;
}

namespace Quenfold::MagicPowerUp {

// The magic button while the events run: during the almighty-magic event it wears the event's
// look and its magic moves two cards; a bought balance shows once its fly-in has landed.
class DashboardEventMagicButtonWithQuantity : public MagicButtonWithQuantity {
 public:
  static constexpr float kClickThrottleSeconds = 1.2f;

  void Init() override;
  void AddListeners() override;
  float GetClickThrottleTime() const override { return kClickThrottleSeconds; }
  void AtMagicStateEvent(BoardChannel::MagicStateEvent& e) override;
  void AtMagicQuantityUpdate(QuantityUpdate& e) override;

  // Whether the almighty-magic event runs now; the look follows the answer.
  bool CheckActiveEvent();
  void SwitchEventGraphics(bool eventIsActive);
  // The menu bar's switch: while off, the board's magic state leaves the button alone.
  void ForceSetState(bool newState);

  platform::Handle<platform::SceneObject> defaultImageContainer;
  platform::Handle<platform::SceneObject> eventActiveImageContainer;
  DashboardEventsManager* eventsManager = nullptr;
  bool disabledByMenuBar = false;
  bool waitForInAnimation = false;

 protected:
  bool PressAccepted() override;
  // The event's magic moves two cards.
  bool DrawsTwoCards() override { return CheckActiveEvent(); }

 private:
  void AtMagicAnimationFinished();
};

}  // namespace Quenfold::MagicPowerUp
