/*
 * Keeps the single provider in a slot that Instance() fills on first use. When the app gains
 * focus, the manager asks the provider for the tap that opened the app, compares it with the last
 * one reported under that id, and publishes new ones on the event bus after a delay.
 */
#include "services/notifications/notifications_provider_manager.h"

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "services/notifications/notifications_provider_device.h"

namespace Quenfold::Notifications {

namespace {

std::unique_ptr<INotificationsProvider>& ProviderSlot() {
  static std::unique_ptr<INotificationsProvider> provider;
  return provider;
}

}  // namespace

INotificationsProvider& NotificationsProviderManager::Instance() {
  std::unique_ptr<INotificationsProvider>& provider = ProviderSlot();
  if (provider == nullptr) {
    provider = std::make_unique<NotificationsProviderDevice>();
    // Colour and badge are set up only for the provider made here; one placed by
    // SetInstanceForTests gets neither call.
    const platform::Color color = ConfigManager::ConfigMain().Notification_color();
    provider->SetNotificationColor({color.r, color.g, color.b, color.a});
    provider->ResetNotificationsBadge();
  }
  return *provider;
}

void NotificationsProviderManager::SetInstanceForTests(std::unique_ptr<INotificationsProvider> provider) {
  ProviderSlot() = std::move(provider);
}

void NotificationsProviderManager::Awake() {
  Instance();
  Logger::Info("Notifications provider ready");
  focusListener = platform::Application::OnFocus([this](bool focused) { AtFocus(focused); });
}

void NotificationsProviderManager::OnDestroy() {
  // The listener captures this, so it must go before the object does; 0 stands for no listener.
  if (focusListener != 0) platform::Application::RemoveListener(focusListener);
  focusListener = 0;
}

void NotificationsProviderManager::AtFocus(bool focused) {
  applicationReceivedFocus = focused;
  if (focused) CheckIfAppOpenedFromNotification(Instance().AppOpenedFromNotification());
}

void NotificationsProviderManager::CheckIfAppOpenedFromNotification(
    const std::optional<NotificationsProviderCallback>& notificationCallback) {
  if (notificationCallback && applicationReceivedFocus) {
    // An id seen with the same Time is skipped. Id "3" with Time A is reported, A again is not, a
    // later B is.
    auto [it, added] = lastNotificationsClicked.try_emplace(notificationCallback->Id, notificationCallback->Time);
    if (added) {
      SendNotificationEventWithDelay(*notificationCallback);
    } else if (it->second != notificationCallback->Time) {
      it->second = notificationCallback->Time;
      SendNotificationEventWithDelay(*notificationCallback);
    }
  }
  // Cleared on every path, so another check reports nothing until focus is gained again.
  applicationReceivedFocus = false;
}

void NotificationsProviderManager::SendNotificationEventWithDelay(const NotificationsProviderCallback& notificationCallback) {
  // Captured by copy, because the caller's reference may be gone when the delay ends.
  DelayedCall(kReportDelaySeconds, [notificationCallback] {
    EventBus::Instance().Publish(NotificationsChannel::AppOpenedFromNotification(notificationCallback));
  });
}

}  // namespace Quenfold::Notifications
