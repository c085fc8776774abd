/*
 * Queues toasts by priority and feeds them one at a time to a single view. Bus requests add toasts
 * and pause or resume showing, while a routine polls until showing is on, no toast is active and
 * the queue has an entry. It then takes the most urgent toast out of the queue, adds the manager's
 * step to its hide callback and shows it. That step clears toastActive, which lets the routine go
 * on to the next. Adding or removing a reward toast also rewrites the stored list of waiting
 * rewards.
 */
#include "ui/toasts/toast_notifications_manager.h"

#include <algorithm>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "ui/toasts/toast_notification_view_model.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "ui/toasts/toast_notifications_qf_module.h"
#include "ui/toasts/toast_notifications_storage.h"

namespace Quenfold {

ToastNotificationsManager::ToastNotificationsManager() = default;

ToastNotificationsManager::~ToastNotificationsManager() {
  // The sticky event was built with this object's pointer, so it must not outlive the manager.
  // eventBus is tested because the manager can be destroyed before it was set.
  if (eventBus) eventBus->RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ToastNotificationsManager>>();
}

void ToastNotificationsManager::Start() {
  QFBehaviour::Start();
  module = GetQFModule<ToastNotificationsQFModule>();
  // When disabled, nothing below is set up: no storage, view, listeners or routine, and no
  // provider event for those waiting on the queue.
  if (!module || !module->enabled.AsBool()) {
    Logger::Info(kModuleDisabledMessage);
    return;
  }
  AtStart();
}

void ToastNotificationsManager::AtStart() {
  storage = FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
  if (std::optional<TostNotificationDictionary> document = storage->LoadFile()) {
    for (const auto& toast : document->GetNotifications()) {
      toast->SetStoredRewardPayout();
      AddToast(toast);
    }
  }
  AttachPrefab();
  AddListeners();
  StartRoutine(ShowToastsCoroutine());
  // Published last, because a receiver may queue toasts at once and the listeners must already be
  // there to take them.
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ToastNotificationsManager>>(this));
}

void ToastNotificationsManager::AttachPrefab() {
  AttachToSlot(kResourceSlug, [this](platform::SceneObject* instance) { TakeView(instance); });
}

void ToastNotificationsManager::TakeView(platform::SceneObject* instance) {
  if (!instance) return;
  GameObjectHelper::SetStretched(instance);
  currentToast = instance->GetComponent<ToastNotificationViewModel>();
  viewObject_ = instance;
  // The animated view becomes paused here even without a toast; the next resume clears that flag
  // and shows nothing. The plain view has no active sequence yet and ignores the call.
  if (currentToast) currentToast->Pause();
  instance->SetActive(false);
  // Kept so that MoveToastView can bring the view back when it is given no parent.
  originalToastParent = instance->Parent();
}

ToastNotificationViewModel* ToastNotificationsManager::CurrentView() const {
  // currentToast is a plain pointer, so it is handed out only while viewObject_ still yields its
  // object.
  return viewObject_.Get() ? currentToast : nullptr;
}

void ToastNotificationsManager::AddListeners() {
  using Channel = ToastNotificationsChannel;
  eventBus->AddListener<Channel::ResumeToasts>(this, [this](Channel::ResumeToasts& e) {
    if (!running) StartRoutine(ResumeWithDelay(e.delay));
  });
  eventBus->AddListener<Channel::PauseToasts>(
      this, [this](Channel::PauseToasts& e) { AtPauseToasts(e.markCurrentToastAsViewed); });
  eventBus->AddListener<Channel::AddSimpleToast>(this, [this](Channel::AddSimpleToast& e) {
    AtAddSimpleToast(e.message, e.priority, e.autoHide, e.timeOnScreen);
  });
  eventBus->AddListener<Channel::AddToast>(this, [this](Channel::AddToast& e) { AddToast(e.toast); });
}

void ToastNotificationsManager::AtPauseToasts(bool markCurrentToastAsViewed) {
  // Finished runs the toast's hide callback, which clears toastActive. Pause leaves toastActive
  // set, so the routine does not put another toast over the paused one.
  if (ToastNotificationViewModel* view = CurrentView()) {
    if (markCurrentToastAsViewed) {
      view->Finished(true);
    } else {
      view->Pause();
    }
  }
  running = false;
}

void ToastNotificationsManager::AtAddSimpleToast(std::string message, Priority priority, bool autoHide,
                                                 float timeOnScreen) {
  AddToast(std::make_shared<BaseToastNotification>(priority, std::move(message), autoHide, false, timeOnScreen));
}

void ToastNotificationsManager::AddToast(ToastPtr newToast) {
  if (!newToast) return;
  // Entries stand in the order their priorities first arrived, not sorted;
  // GetFirstNotificationToShow does the comparing.
  auto list = std::find_if(notificationsDict.begin(), notificationsDict.end(),
                           [&](const auto& entry) { return entry.first == newToast->priority; });
  if (list != notificationsDict.end()) {
    list->second.push_back(newToast);
    // A toast without an internal priority holds the largest value and is already in place at the
    // end. Otherwise the stable sort moves it: adding 4 to 2, 7, none gives 2, 4, 7, none, and
    // equal values keep their arrival order.
    if (newToast->internalPriority != BaseToastNotification::kNoInternalPriority) {
      std::stable_sort(list->second.begin(), list->second.end(),
                       [](const ToastPtr& a, const ToastPtr& b) { return a->internalPriority < b->internalPriority; });
    }
  } else {
    notificationsDict.push_back({newToast->priority, {newToast}});
  }
  if (dynamic_cast<RewardToastNotification*>(newToast.get())) SaveRewardToasts();
}

void ToastNotificationsManager::RemoveToast(const ToastPtr& toast) {
  if (!toast) return;
  auto list = std::find_if(notificationsDict.begin(), notificationsDict.end(),
                           [&](const auto& entry) { return entry.first == toast->priority; });
  // The empty iterator stands in when the priority has no list; the test below checks the list
  // first, so it is never compared.
  auto at = list != notificationsDict.end() ? std::find(list->second.begin(), list->second.end(), toast)
                                            : std::vector<ToastPtr>::iterator();
  if (list == notificationsDict.end() || at == list->second.end()) {
    Logger::Error(std::string(kNotInQueueMessage) + "\"" + toast->message + "\"");
  } else if (list->second.size() < 2) {
    // The last toast takes its whole entry with it. No entry is ever left empty, which
    // GetFirstNotificationToShow relies on when it calls front().
    notificationsDict.erase(list);
  } else {
    list->second.erase(at);
  }
  if (dynamic_cast<RewardToastNotification*>(toast.get())) SaveRewardToasts();
}

void ToastNotificationsManager::SaveRewardToasts() {
  // Before AtStart has created the storage, toasts are only queued in memory.
  if (!storage) return;
  std::vector<std::shared_ptr<RewardToastNotification>> rewards;
  for (const auto& [priority, toasts] : notificationsDict) {
    for (const ToastPtr& toast : toasts) {
      if (auto reward = std::dynamic_pointer_cast<RewardToastNotification>(toast)) rewards.push_back(reward);
    }
  }
  storage->SaveFile(TostNotificationDictionary(std::move(rewards)));
}

std::int32_t ToastNotificationsManager::GetNotificationCount() const {
  std::int32_t count = 0;
  for (const auto& [priority, toasts] : notificationsDict) count += static_cast<std::int32_t>(toasts.size());
  return count;
}

ToastPtr ToastNotificationsManager::GetFirstNotificationToShow() {
  const std::pair<Priority, std::vector<ToastPtr>>* first = nullptr;
  for (const auto& entry : notificationsDict) {
    // The lowest value wins: among priorities 3, 1 and None the entry with 1 is chosen, and None,
    // the largest value, comes last. An empty queue gives null.
    if (!first || static_cast<std::int32_t>(entry.first) < static_cast<std::int32_t>(first->first)) first = &entry;
  }
  return first ? first->second.front() : nullptr;
}

platform::Routine ToastNotificationsManager::ResumeWithDelay(float delay) {
  if (delay > 0.0f) {
    co_await platform::Seconds(delay);
    // A pause during the wait wins: the resume is dropped.
    if (running) co_return;
  }
  running = true;
  // A toast paused on screen goes on inside the view while toastActive keeps the routine waiting.
  // Otherwise the routine finds running set at its next poll and takes a toast from the queue
  // itself.
  if (ToastNotificationViewModel* view = CurrentView(); view && view->isPaused) {
    eventBus->Publish(ToastNotificationsChannel::ToastsResumed());
    view->Resume();
  } else if (GetNotificationCount() > 0) {
    eventBus->Publish(ToastNotificationsChannel::ToastsResumed());
  }
}

platform::Routine ToastNotificationsManager::ShowToastsCoroutine() {
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  for (;;) {
    while (!running || toastActive || GetNotificationCount() == 0) co_await platform::Seconds(idleTime);
    // Set before the frame wait below and cleared by the hide step, so one toast has to end before
    // the next is taken.
    toastActive = true;
    if (!sentFirstEvent) {
      sentFirstEvent = true;
      eventBus->Publish(ToastNotificationsChannel::ToastsStarted());
    }
    ToastPtr toast = GetFirstNotificationToShow();
    if (platform::SceneObject* object = viewObject_.Get()) object->SetActive(true);
    co_await platform::NextFrame();
    ShowNextToast(toast, true);
    // The routine lives on across its waits, so this local would otherwise keep the toast alive
    // after it has ended.
    toast.reset();
    co_await platform::Seconds(idleTime);
  }
}

void ToastNotificationsManager::ChainHideStep(BaseToastNotification& toast) {
  BaseToastNotification::HideCallback own = std::move(toast.hideCallback);
  // The toast's own callback goes first, so a toast it queues is already counted when
  // AtToastHidden decides whether the run is over. Liveness is tested after it, since the toast
  // may outlast the manager or the callback may destroy it. Chain once per toast; a second call
  // would run the manager's step twice.
  toast.hideCallback = [own = std::move(own), alive = Liveness(), self = this](bool closed, bool stillActive) {
    if (own) own(closed, stillActive);
    if (platform::IsAlive(alive)) self->AtToastHidden(closed, stillActive);
  };
}

void ToastNotificationsManager::ShowNextToast(ToastPtr toast, bool triggerShow) {
  if (!toast) return;
  // Removed before it shows: a reward leaves the stored list before its callback can pay, so a
  // restart does not pay it again. It also means the queue's count leaves out the toast on screen.
  RemoveToast(toast);
  ChainHideStep(*toast);
  ToastNotificationViewModel* view = CurrentView();
  if (!view) return;
  view->notificationsManager = this;
  view->toastSettings = toast;
  view->UpdateUI();
  if (triggerShow) view->Show();
}

void ToastNotificationsManager::AtToastHidden(bool closedByUserOrTimedOut, bool /*toastActiveValue*/) {
  // With two toasts queued, the first one's end still counts 1 and stays silent; the second counts
  // 0 and reports the finish. Resetting sentFirstEvent lets the next run announce its start again.
  if (closedByUserOrTimedOut && GetNotificationCount() == 0) {
    sentFirstEvent = false;
    eventBus->Publish(ToastNotificationsChannel::ToastsFinished());
  }
  toastActive = false;
  if (platform::SceneObject* object = viewObject_.Get()) object->SetActive(false);
}

void ToastNotificationsManager::StopAndClear() {
  // Ends the toast on screen first, so its hide callback still runs. toastActive is cleared again
  // below for the case where no view or bound toast was there to do it.
  if (ToastNotificationViewModel* view = CurrentView()) view->Finished(true);
  running = false;
  toastActive = false;
  notificationsDict.clear();
}

void ToastNotificationsManager::MoveToastView(platform::Transform* newParent) {
  platform::SceneObject* view = viewObject_.Get();
  if (!view) return;
  // Null means back to the parent the view had when it was taken over.
  platform::SceneObject* target = newParent ? newParent->Owner() : originalToastParent.Get();
  if (!target || view->Parent() == target) return;
  view->SetParent(target);
  // Stretched again, because the view now has to fill a different parent.
  GameObjectHelper::SetStretched(view);
}

}  // namespace Quenfold
