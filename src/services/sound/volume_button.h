#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"

namespace platform {
class AnimationController;
}

namespace Quenfold {

class SoundManager;

// The small sliding sound button of the popup layer: it slides in when asked (the debug menu's
// "Various/Show Sound Button"), out again 5 s later, and keeps away while the settings screen is
// open. Its switch sets the sound effects.
class VolumeButton : public QFBehaviour {
 public:
  static constexpr float kAutoHideDelay = 5.0f;
  static constexpr float kInstantSpeed = 20.0f;
  static constexpr const char* kSwitchName = "Toggle";
  static constexpr const char* kSlideIn = "VolumeSlideIN";
  static constexpr const char* kSlideOut = "VolumeSlideOUT";
  static constexpr const char* kOffToOn = "OFFtoON";
  static constexpr const char* kOnToOff = "ONtoOFF";

  // The text is what a native caller passes; it is not read.
  void ShowVolumeButton(const std::string& message);
  void HideVolumeButton();
  // instantAnimation: show the current state without a player's press behind it.
  void TurnOn(bool instantAnimation);
  void TurnOff(bool instantAnimation);

  // The button's template, "VolumeButton/VolumeToggleParent" (registered at start-up): the button
  // slides by its own animator, its child "Toggle" switches by its animator and a tap.
  static void RegisterTemplates();

  SoundManager* sm = nullptr;
  platform::AnimationController* turnOnAnimator = nullptr;
  bool voulumeButtonVisible = false;
  bool settingsMenuOpened = false;
  bool autoHide = true;

 protected:
  void Start() override;

 private:
  void ShowCurrentState();
  void ScheduleHide();
  platform::AnimationController* OwnAnimator() const;

  platform::Tween pendingHide_;
};

}  // namespace Quenfold
