#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"
#include "ui/toasts/base_toast_notification.h"

namespace platform {
class RectTransform;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class ToastNotificationsManager;
namespace UI {
class CustomCanvasScaler;
}

// The toast view that slides in from off screen, stays for the toast's time (or until its close
// button), and slides out. It tells the toast when it shows and when it has ended, and starts the
// fly-in of a toast's reward.
class ToastNotificationViewModel : public QFBehaviour {
 public:
  void Init(ToastPtr notifSettings, ToastNotificationsManager* notifManager);
  // Puts the toast at its hidden position at once.
  void ForceSetOffscreen();

  virtual void UpdateUI();
  virtual void Show();
  // Starts the reward's fly-in once; true when it did.
  virtual bool PayoutReawardFromToast();
  virtual void Pause();
  virtual void Resume();
  virtual void Finished(bool closedByUserOrTimedOut);
  virtual void AtClosePressed();

  platform::Text* text = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::RectTransform* tweenTarget = nullptr;
  bool verticalAnimation = true;
  int offScreenYPosition = 300;
  int offScreenXPosition = -1920;
  float animationDuration = 0.5f;
  bool isPaused = false;
  platform::SceneObject* animationObject = nullptr;
  platform::RectTransform* backgroundRect = nullptr;
  float backgroundSizeRegular = 260.0f;
  float backgroundSizeScaled = 230.0f;
  ToastNotificationsManager* notificationsManager = nullptr;
  ToastPtr toastSettings;
  UI::CustomCanvasScaler* customCanvasScaler = nullptr;
  platform::Sequence mainSequence;
  platform::RectTransform* rect = nullptr;
  platform::Vector2 positionOnPause{};

 protected:
  void Start() override;
  void OnDestroy() override;
  // The slide to the shown (true) or hidden position.
  platform::Tween Slide(bool in);
  // Before Start has found them: the own rectangle as the one that moves.
  void EnsureTargets();
};

}  // namespace Quenfold
