#include "ui/toasts/animated_toast_notification_view_model.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "ui/toasts/toast_notifications_manager.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void AnimatedToastNotificationViewModel::Start() { QFBehaviour::Start(); }

void AnimatedToastNotificationViewModel::OnDestroy() {
  onScreenSequence.Kill();
  ToastNotificationViewModel::OnDestroy();
}

void AnimatedToastNotificationViewModel::Play(const char* animation) {
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), animation);
}

void AnimatedToastNotificationViewModel::UpdateUI() {
  canClose = false;
  if (!toastSettings) return;
  if (text) text->SetText(toastSettings->message);
  if (closeButton) closeButton->SetActive(toastSettings->hasCloseButton);
}

void AnimatedToastNotificationViewModel::Show() { Play(kInAnimation); }

void AnimatedToastNotificationViewModel::InAnimationComplete() {
  if (isPaused || !toastSettings) return;
  ToastPtr toast = toastSettings;
  // New until its show callback has run during this display (a resume after a pause plays the
  // in animation again), and for a reward toast only until its reward has flown in: a reward is
  // credited once however often the toast comes back.
  const auto* reward = dynamic_cast<const RewardToastNotification*>(toast.get());
  const bool firstTimeShown = !showCallbackTriggered && !(reward && reward->rewardPayedOut);
  if (toast->showCallback) {
    toast->RunShowCallback(GetSceneObject(), firstTimeShown);
    showCallbackTriggered = true;
  }
  PayoutReawardFromToast();
  if (toast->autoHide && toast->timeOnScreen > 0.0f) {
    onScreenSequence.Kill();
    onScreenSequence = DelayedCall(toast->timeOnScreen, [this] {
      onScreenSequence = platform::Tween();
      ContinueFlow();
    });
    canClose = true;
    return;
  }
  if (!toast->autoHide && toast->hasCloseButton) {
    canClose = true;
    return;
  }
  canClose = false;
  ContinueFlow();
}

void AnimatedToastNotificationViewModel::ContinueFlow() {
  if (isPaused || !toastSettings) return;
  const bool more = notificationsManager && notificationsManager->GetNotificationCount() > 0;
  Play(more ? kNextAnimation : kOutAnimation);
}

void AnimatedToastNotificationViewModel::NextAnimationContentOut() {
  if (isPaused) return;
  if (toastSettings && toastSettings->hideCallback) {
    showCallbackTriggered = false;
    ToastPtr ending = toastSettings;
    ending->hideCallback(true, true);
  }
  isPaused = false;
}

void AnimatedToastNotificationViewModel::OutAnimationComplete() {
  if (!isPaused) Finished(true);
}

void AnimatedToastNotificationViewModel::AtClosePressed() {
  if (!canClose) return;
  if (onScreenSequence.IsPlaying()) {
    onScreenSequence.Kill(true);  // its completion continues the flow now
  } else {
    ContinueFlow();
  }
}

void AnimatedToastNotificationViewModel::Pause() {
  Play(kIdleAnimation);
  onScreenSequence.Pause();
  isPaused = true;
}

void AnimatedToastNotificationViewModel::Resume() {
  isPaused = false;
  if (toastSettings) Show();
}

void AnimatedToastNotificationViewModel::Finished(bool closedByUserOrTimedOut) {
  Play(kIdleAnimation);
  onScreenSequence.Kill();
  onScreenSequence = platform::Tween();
  ToastPtr toast = toastSettings;
  if (toast && toast->hideCallback) {
    showCallbackTriggered = false;
    toast->hideCallback(closedByUserOrTimedOut, false);
  }
  if (text) text->SetText("");
  // The hide step may have bound the next toast; only the ended one is forgotten.
  if (toastSettings == toast) toastSettings.reset();
  isPaused = false;
}

}  // namespace Quenfold
