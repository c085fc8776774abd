#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class AutoWinButtonQFModule;
class IEventBus;
class IRoundPlayer;
class ThrottleCallback;

// The auto-win button of a classic board: shown once no face-down card is left, a tap announces
// auto-win on the board's bus. In toggle mode, with the player's auto-win setting on, it starts
// auto-win by itself and shows its message instead of the button.
class AutoWinButton : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr const char* kTriggerName = "AutoWinButton";
  static constexpr float kThrottleTime = 0.5f;
  static constexpr const char* kBackgroundName = "Background";
  static constexpr const char* kUserMessageName = "UserMessage";

  AutoWinButton();
  ~AutoWinButton() override;

  void AttachToBoard(std::shared_ptr<IEventBus> bus);
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void Trigger();
  void StartAutoWin();
  bool HasAutoWinToggleSetting() const;
  void RemoveListeners();

  std::weak_ptr<IEventBus> boardBus;
  std::unique_ptr<ThrottleCallback> eventTrigger;
  platform::Handle<platform::SceneObject> button;
  platform::Handle<platform::SceneObject> message;
  const AutoWinButtonQFModule* module = nullptr;
  bool autoWinRunning = false;
  bool listenToCardSentEvent = false;

 protected:
  void OnDestroy() override;

 private:
  void AtStartGame(const std::vector<IRoundPlayer*>& players);
  void AtCheckFaceDownCards(bool hasFaceDownCards);
  void AtCardsArrived();
  void AtRoundEnd(const char* what);
  void ShowButton(bool shown);
  void RemoveBoardListeners();
};

}  // namespace Quenfold
