#pragma once

#include "ui/toasts/toast_notification_view_model.h"

namespace Quenfold {

// The toast view that plays the animations its template carries ("ToastIN", "ToastNEXT",
// "ToastOUT", "ToastIDLE") and runs one toast into the next without leaving the screen. The
// template calls back at the animations' moments.
class AnimatedToastNotificationViewModel : public ToastNotificationViewModel {
 public:
  static constexpr const char* kInAnimation = "ToastIN";
  static constexpr const char* kNextAnimation = "ToastNEXT";
  static constexpr const char* kOutAnimation = "ToastOUT";
  static constexpr const char* kIdleAnimation = "ToastIDLE";

  void UpdateUI() override;
  void Show() override;
  void Pause() override;
  void Resume() override;
  void Finished(bool closedByUserOrTimedOut) override;
  void AtClosePressed() override;

  // The template's moments.
  void InAnimationComplete();
  void NextAnimationContentOut();
  void NextAnimationComplete() { InAnimationComplete(); }
  void OutAnimationComplete();

  platform::Tween onScreenSequence;
  bool canClose = false;
  bool showCallbackTriggered = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ContinueFlow();
  void Play(const char* animation);
};

}  // namespace Quenfold
