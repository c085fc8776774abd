/*
 * Registers debug commands that queue sample toasts, so the queue and its views can be tried by
 * hand. Start listens for the toast manager's provider event, and its arrival adds the commands
 * once. Each command only publishes add requests on the master bus, so its toasts take the same
 * path through the queue as those of any other feature.
 */
#include "ui/toasts/debug_toast_notifications.h"

#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "platform/system/application.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "ui/toasts/toast_notifications_manager.h"

namespace Quenfold {

namespace {

using Priority = BaseToastNotification::Priority;
using Channel = ToastNotificationsChannel;

// autoHide is false, so the 10 seconds never start a hide: the toast stays until its close button
// is pressed.
std::shared_ptr<RewardToastNotification> TestReward(const std::string& message, int amount) {
  auto toast = std::make_shared<RewardToastNotification>(Priority::LeaderboardReset, message, false, true, 10.0f);
  toast->rewardName = CurrencyName::Magic;
  toast->rewardSource = CurrencyUpdateSource::LeaderboardReward;
  toast->rewardAmount = amount;
  // Captures the amount rather than the toast, which would otherwise own itself through its own
  // callback.
  toast->showCallback = [amount](platform::SceneObject*, bool firstTimeShown) {
    if (firstTimeShown) {
      EventBus::Instance().Publish(
          CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(amount, CurrencyUpdateSource::LeaderboardReward));
    }
  };
  return toast;
}

}  // namespace

void DebugToastNotifications::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<ToastNotificationsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<ToastNotificationsManager>&) { AddCommands(); });
}

void DebugToastNotifications::AddCommands() {
  // The provider event can arrive again when another manager starts; the flag keeps each command
  // from being added twice.
  if (added_) return;
  added_ = true;
  // The commands publish on the master bus and keep nothing of this component.
  eventBus->Publish(DebugChannel::AddDebugFunction("Toasts/Test toast", [] {
    EventBus::Instance().Publish(Channel::AddSimpleToast("Test", Priority::LeaderboardReset, true, 7.0f));
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction("Toasts/Test toast with close", [] {
    EventBus::Instance().Publish(Channel::AddToast(std::make_shared<BaseToastNotification>(
        Priority::LeaderboardReset, "This is a test with close button. If you don't see it...OH BOY!", true, true, 7.0f)));
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction("Toasts/Test 10 toasts", [] {
    // All ten share one priority and set no internal priority, so they show in the order 0 to 9.
    for (int i = 0; i < 10; ++i) {
      EventBus::Instance().Publish(Channel::AddSimpleToast("Test toast without close button: " + std::to_string(i),
                                                           Priority::LeaderboardReset, true, 7.0f));
    }
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction("Toasts/Test reward toasts", [] {
    IEventBus& bus = EventBus::Instance();
    // EventEnded (2) sorts before LeaderboardReset (3), so this toast leads and the rewards of 5
    // and 10 follow in arrival order.
    bus.Publish(Channel::AddToast(std::make_shared<BaseToastNotification>(Priority::EventEnded, "Test event ended", true,
                                                                          false, 10.0f)));
    bus.Publish(Channel::AddToast(TestReward("Test leaderboard reset, magic reward = 5", 5)));
    bus.Publish(Channel::AddToast(TestReward("Test ldb reset, magic reward = 10", 10)));
  }));
}

}  // namespace Quenfold
