#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "ui/toasts/base_toast_notification.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace Quenfold {

class ToastNotificationViewModel;
class ToastNotificationsQFModule;
class ToastNotificationsStorage;

// The one toast queue of the scene: features ask for toasts on the master bus, the queue keeps
// them by priority and shows them one at a time through its one view, while some screen lets it
// (between ResumeToasts and PauseToasts). Reward toasts wait in a file until they show. Announced
// with StickyChannel::ProviderRequestAsync<ToastNotificationsManager>.
class ToastNotificationsManager : public QFBehaviour {
 public:
  using Priority = BaseToastNotification::Priority;

  static constexpr const char* kSlotName = "slot_toast_notifications";
  static constexpr const char* kFeatureSlug = "ToastNotifications";
  static constexpr const char* kResourceSlug = "ToastNotification";
  static constexpr const char* kModuleDisabledMessage = "Shutting down, module disabled!";
  static constexpr const char* kNotInQueueMessage = "Trying to remove notification that is no longer in queue! ";
  // The poll interval of the show loop and the pause after each show.
  static constexpr float idleTime = 0.2f;

  ToastNotificationsManager();
  ~ToastNotificationsManager() override;

  void AddToast(ToastPtr newToast);
  void RemoveToast(const ToastPtr& toast);
  virtual bool HasNotificationsToShow() const { return !notificationsDict.empty(); }
  std::int32_t GetNotificationCount() const;
  // Moves the shown toast's view under newParent, or back to its own place when none is given.
  virtual void MoveToastView(platform::Transform* newParent);

  // The view, while it exists.
  ToastNotificationViewModel* CurrentView() const;

  ToastNotificationsQFModule* module = nullptr;
  bool running = false;
  bool toastActive = false;
  bool sentFirstEvent = false;
  // Priority to its waiting toasts; a priority is present exactly while toasts of it wait.
  std::vector<std::pair<Priority, std::vector<ToastPtr>>> notificationsDict;
  std::unique_ptr<ToastNotificationsStorage> storage;
  ToastNotificationViewModel* currentToast = nullptr;
  platform::Handle<platform::SceneObject> originalToastParent;

 protected:
  void Start() override;
  virtual void AtStart();
  virtual void AttachPrefab();
  virtual void AddListeners();
  virtual platform::Routine ResumeWithDelay(float delay);
  virtual platform::Routine ShowToastsCoroutine();
  virtual ToastPtr GetFirstNotificationToShow();
  virtual void ShowNextToast(ToastPtr toast, bool triggerShow);
  virtual void StopAndClear();

  // Places a new copy of the view's template into the toast slot of the popup layer and runs
  // setup on it. The slots belong to the navigation, which the game's managers reach; this queue
  // alone has no view.
  virtual void AttachToSlot(const std::string& /*resourceSlug*/, std::function<void(platform::SceneObject*)> /*setup*/) {}
  // The queue's step at the end of every toast it shows.
  virtual void AtToastHidden(bool closedByUserOrTimedOut, bool toastActiveValue);

  // The setup of a new view: stretched over its slot, paused and hidden.
  void TakeView(platform::SceneObject* instance);
  // Queue handlers shared by the managers that replace the subscriptions.
  void AtPauseToasts(bool markCurrentToastAsViewed);
  void AtAddSimpleToast(std::string message, Priority priority, bool autoHide, float timeOnScreen);
  // Appends the queue's hide step to the toast's own.
  void ChainHideStep(BaseToastNotification& toast);
  bool ViewExists() const { return CurrentView() != nullptr; }

 private:
  void SaveRewardToasts();
  platform::Handle<platform::SceneObject> viewObject_;
};

}  // namespace Quenfold
