/*
 * Gives the toast tests a manager that builds its view under a plain object, a log of the
 * channel's run messages, and a base fixture that starts the manager and turns seconds into
 * frames. Pause and resume travel over the event bus, while toasts made here note their message in
 * a shared list when first shown. A manager needs its slot assigned before the first frame,
 * because the view is parented there.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/storage_fixture.h"
#include "ui/toasts/animated_toast_notification_view_model.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "ui/toasts/toast_notifications_manager.h"
#include "ui/toasts/toast_notifications_qf_module.h"

namespace Quenfold::ToastTest {

using platform::SceneObject;

// The queue with its view made in place of the navigation's slot.
template <class Manager = ToastNotificationsManager, class View = ToastNotificationViewModel>
class SlotlessManager : public Manager {
 public:
  using Manager::GetFirstNotificationToShow;
  // Parent for the view. It is still null while AddComponent runs and must be set before the
  // manager attaches.
  SceneObject* slot = nullptr;

 protected:
  // Ignores the slot name and calls setup at once, after text and closeButton are filled in, so
  // setup receives a view whose parts exist.
  void AttachToSlot(const std::string&, std::function<void(SceneObject*)> setup) override {
    SceneObject* view = platform::CreateUiObject("Toast", slot);
    auto* model = view->AddComponent<View>();
    model->text = platform::CreateUiObject("Text", view)->AddComponent<platform::Text>();
    model->closeButton = platform::CreateUiObject("Close", view);
    setup(view);
  }
};

// Every message of the queue's channel, by name, in order.
class ToastsHeard : public ListenerOwner {
 public:
  ToastsHeard() {
    auto& bus = EventBus::Instance();
    bus.AddListener<ToastNotificationsChannel::ToastsStarted>(this, [this](auto&) { log.push_back("started"); });
    bus.AddListener<ToastNotificationsChannel::ToastsResumed>(this, [this](auto&) { log.push_back("resumed"); });
    bus.AddListener<ToastNotificationsChannel::ToastsFinished>(this, [this](auto&) { log.push_back("finished"); });
  }
  // The listeners capture this object, so they have to go before log is destroyed.
  ~ToastsHeard() { RemoveListenersFromAllBuses(); }
  std::vector<std::string> log;
};

template <class Manager = SlotlessManager<>>
class ToastTestBase : public StorageTest {
 protected:
  // Registered here so that the module is in place before a test starts a manager.
  ToastTestBase() { modules.Add(&module); }

  Manager& StartManager() {
    SceneObject* root = platform::CreateUiObject("Popup");
    manager = root->AddComponent<Manager>();
    manager->slot = root;
    Step(3);  // started, then the show loop's two first frames
    return *manager;
  }
  void Resume() { EventBus::Instance().Publish(ToastNotificationsChannel::ResumeToasts(0.0f)); }
  void Pause(bool markAsViewed) { EventBus::Instance().Publish(ToastNotificationsChannel::PauseToasts(markAsViewed)); }
  // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 36 frames even if the float product
  // falls just short.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A toast that records when it shows.
  ToastPtr Toast(BaseToastNotification::Priority priority, const std::string& message, float seconds = 1.0f) {
    auto toast = std::make_shared<BaseToastNotification>(priority, message, true, false, seconds);
    // Only a call with first set is recorded; a repeated show reported as not first adds no entry.
    toast->showCallback = [this, message](SceneObject*, bool first) {
      if (first) shown.push_back(message);
    };
    return toast;
  }

  BoardTest::TestModuleManager modules;
  ToastNotificationsQFModule module;
  Manager* manager = nullptr;
  std::vector<std::string> shown;
};

}  // namespace Quenfold::ToastTest
