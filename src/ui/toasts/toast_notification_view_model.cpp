/*
 * Shows one toast at a time by sliding a rectangle between a hidden and a shown position. Init
 * binds a toast and fills the widgets; Show then builds one sequence that runs the show callback,
 * slides in, starts the reward's fly-in and, for a timed toast, waits, slides out and calls
 * Finished. Without a time, the sequence ends with the toast on screen and AtClosePressed brings
 * the way out. Finished resets the view and only then runs the toast's hide callback, through
 * which the queue moves on.
 */
#include "ui/toasts/toast_notification_view_model.h"

#include <memory>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_tweens.h"
#include "platform/ui/text.h"
#include "ui/toasts/toast_reward_messages.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {

void ToastNotificationViewModel::Start() {
  QFBehaviour::Start();
  EnsureTargets();
  if (!customCanvasScaler) customCanvasScaler = GetMyCustomCanvasScaler();
  ForceSetOffscreen();
}

// The sequence's callbacks hold a plain this, so they must not run after the view is gone.
void ToastNotificationViewModel::OnDestroy() { mainSequence.Kill(); }

void ToastNotificationViewModel::EnsureTargets() {
  if (!tweenTarget) tweenTarget = platform::RectTransform::Of(GetSceneObject());
  if (!rect) rect = tweenTarget;
}

void ToastNotificationViewModel::Init(ToastPtr notifSettings, ToastNotificationsManager* notifManager) {
  toastSettings = std::move(notifSettings);
  notificationsManager = notifManager;
  UpdateUI();
}

void ToastNotificationViewModel::ForceSetOffscreen() {
  EnsureTargets();
  if (!rect) return;
  if (verticalAnimation) {
    rect->SetAnchoredPosition({0.0f, static_cast<float>(offScreenYPosition)});
  } else {
    // A horizontal toast keeps its own height on screen, while a vertical one is centred at x = 0;
    // with the default values the hidden place is (0, 300).
    rect->SetAnchoredPosition({static_cast<float>(offScreenXPosition), rect->AnchoredPosition().y});
  }
}

void ToastNotificationViewModel::UpdateUI() {
  if (!toastSettings) return;
  if (text) text->SetText(toastSettings->message);
  if (closeButton) closeButton->SetActive(toastSettings->hasCloseButton);
  if (backgroundRect && backgroundRect->GetSceneObject()->ActiveSelf()) {
    const bool scaled = customCanvasScaler && customCanvasScaler->HasScaleBeenAdjusted();
    const platform::Vector2 size = backgroundRect->SizeDelta();
    backgroundRect->SetSizeDelta({size.x, scaled ? backgroundSizeScaled : backgroundSizeRegular});
  }
}

platform::Tween ToastNotificationViewModel::Slide(bool in) {
  EnsureTargets();
  if (verticalAnimation) {
    return platform::AnchoredPositionY(*rect, in ? 0.0f : static_cast<float>(offScreenYPosition), animationDuration, true)
        .SetEase(platform::Ease::Linear);
  }
  return platform::AnchoredPositionX(*rect, in ? 0.0f : static_cast<float>(offScreenXPosition), animationDuration, true)
      .SetEase(platform::Ease::Linear);
}

void ToastNotificationViewModel::Show() {
  EnsureTargets();
  if (!rect || !toastSettings) return;
  // Drops the steps of an earlier show, whose Finished call would otherwise end the new toast.
  mainSequence.Kill();
  mainSequence = platform::CreateSequence();
  ToastPtr toast = toastSettings;
  mainSequence.AppendCallback([this, toast] {
    toast->RunShowCallback(GetSceneObject(), true);
  });
  mainSequence.Append(Slide(true));
  mainSequence.AppendCallback([this] { PayoutReawardFromToast(); });
  // With autoHide, 7 seconds on screen and the default 0.5 second slide, Finished runs about 8
  // seconds after the start: 0.5 + 7 + 0.5.
  if (toast->autoHide && toast->timeOnScreen > 0.0f) {
    mainSequence.AppendInterval(toast->timeOnScreen);
    mainSequence.Append(Slide(false));
    mainSequence.AppendCallback([this] { Finished(true); });
  }
  mainSequence.SetTarget(this);
  mainSequence.Play();
}

bool ToastNotificationViewModel::PayoutReawardFromToast() {
  auto* reward = dynamic_cast<RewardToastNotification*>(toastSettings.get());
  if (!animationObject || !reward || reward->rewardAmount < 1 || reward->rewardPayedOut) return false;
  reward->rewardPayedOut = true;
  if (reward->rewardName != CurrencyName::Multiplier && reward->rewardName != CurrencyName::Magic) return false;
  if (ToastRewardMessages::currencyPackReceived) {
    ToastRewardMessages::currencyPackReceived(reward->rewardName, animationObject->GetTransform().Position());
  }
  return true;
}

void ToastNotificationViewModel::Pause() {
  // Without an active sequence isPaused stays false, so the manager's resume does not take an idle
  // view for a paused one. With one, rect is already set, because Show and AtClosePressed find it
  // before they build a sequence.
  if (!mainSequence.IsActive()) return;
  isPaused = true;
  mainSequence.Pause();
  // Read before the move off screen, or Resume would put the toast back at its hidden place.
  positionOnPause = rect->AnchoredPosition();
  ForceSetOffscreen();
}

void ToastNotificationViewModel::Resume() {
  if (!mainSequence.IsActive()) return;
  isPaused = false;
  rect->SetAnchoredPosition(positionOnPause);
  mainSequence.Play();
}

void ToastNotificationViewModel::Finished(bool closedByUserOrTimedOut) {
  // Forgotten first: the hide step may bind the next toast at once.
  ToastPtr toast = std::move(toastSettings);
  toastSettings.reset();
  // This method also runs from the sequence's own last callback, so the member is emptied first
  // and the kill goes through a local handle.
  platform::Sequence ending = mainSequence;
  mainSequence = platform::Sequence();
  ending.Kill();
  ForceSetOffscreen();
  isPaused = false;
  // Comes last, when position, sequence and pause flag are reset, so nothing after it can undo a
  // toast that the callback binds.
  if (toast && toast->hideCallback) toast->hideCallback(closedByUserOrTimedOut, false);
}

void ToastNotificationViewModel::AtClosePressed() {
  EnsureTargets();
  if (!rect) return;
  // Replaces the whole sequence, so a press during the stay also drops the rest of the wait and
  // its later slide out.
  mainSequence.Kill();
  mainSequence = platform::CreateSequence();
  mainSequence.Append(Slide(false));
  mainSequence.AppendCallback([this] { Finished(true); });
  mainSequence.SetTarget(this);
  mainSequence.Play();
}

}  // namespace Quenfold
