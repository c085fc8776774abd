/*
 * Joins five pointer handlers to a small on/off state. Enter, exit, down and up touch the look
 * alone, while a click passes the throttle to Toggle and may change the setting.
 */
#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "services/localization/localized_string.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class ThrottleCallback;

// A plain two-state sound button: one look for on, one for off, and a label that says which.
class SimpleVolumeButton : public QFBehaviour,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler,
                           public platform::IPointerDownHandler,
                           public platform::IPointerUpHandler,
                           public platform::IPointerClickHandler {
 public:
  static constexpr LocalizationKey kSoundOnKey = "SOUND_ON";
  static constexpr LocalizationKey kSoundOffKey = "SOUND_OFF";
  // Seconds between toggles, handed to the click throttle.
  static constexpr float kThrottleTime = 0.5f;

  SimpleVolumeButton();
  // Defined in the .cpp, where ThrottleCallback is complete, as unique_ptr needs to delete it.
  ~SimpleVolumeButton() override;

  void OnPointerEnter(platform::PointerEventData& eventData) override;
  void OnPointerExit(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;

  // Show activates one of the two and deactivates the other; a null one is skipped.
  platform::SceneObject* soundOnGO = nullptr;
  platform::SceneObject* soundOffGO = nullptr;
  platform::Text* text = nullptr;
  // False until the manager's announcement arrives, so a click before that turns the sound on.
  bool isOn = false;
  std::unique_ptr<ThrottleCallback> callback;

 protected:
  void Start() override;
  void Toggle();
  void TurnOn(bool sendTrackingEvent);
  void TurnOff(bool sendTrackingEvent);

 private:
  void Show(bool on, bool sendTrackingEvent);
};

}  // namespace Quenfold
