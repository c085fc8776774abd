#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/scene/scene_object.h"
#include "services/localization/language.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "services/services_fixture.h"
#include "support/test_module_manager.h"

// Sets the device's time zone for the test's life ("UTC0", "QFT-2" two hours east, "QFT5" five
// hours west) and puts back the one it found.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

// A services test whose notification service and provider are fresh, on a device at UTC.
class NotificationsTest : public ServicesTest {
 protected:
  NotificationsTest() {
    ResetNotifications();
    Quenfold::Language::Create<Quenfold::Language>();
  }
  ~NotificationsTest() override { ResetNotifications(); }

  static platform::notifications::LocalNotificationService& Service() {
    return platform::notifications::LocalNotificationService::Instance();
  }
  static Quenfold::Notifications::INotificationsProvider& Provider() {
    return Quenfold::Notifications::NotificationsProviderManager::Instance();
  }
  // Seconds from now until the pending notification `id` fires; none when it is not pending.
  static std::optional<std::int64_t> SecondsUntil(int id) {
    for (const auto& pending : Service().PendingNotifications()) {
      if (pending.request.id == id) return pending.fireAtUnix - platform::Clock::UnixNow();
    }
    return std::nullopt;
  }
  // A process restart: the stored settings stay, the provider and the service read them again.
  void RestartNotifications() {
    modules.reset();
    Restart();
    Quenfold::Notifications::NotificationsProviderManager::SetInstanceForTests(nullptr);
    Service().Restart();
    modules = std::make_unique<Quenfold::TestModuleManager>();
    Quenfold::Language::Create<Quenfold::Language>();
  }

  template <class T>
  T* Make(const char* name) {
    return platform::SceneObject::Create(name)->AddComponent<T>();
  }

  static std::string AppName() { return Quenfold::ConfigManager::ConfigMain().App_name(); }

  // Counts the bus messages of one type.
  template <class Message>
  std::shared_ptr<std::vector<Message>> Record() {
    auto seen = std::make_shared<std::vector<Message>>();
    Quenfold::EventBus::Instance().AddListener<Message>(&recorder_, [seen](Message& m) { seen->push_back(m); });
    return seen;
  }

  std::unique_ptr<Quenfold::TestModuleManager> modules = std::make_unique<Quenfold::TestModuleManager>();

 private:
  static void ResetNotifications() {
    platform::notifications::LocalNotificationService::ResetForTests();
    Quenfold::Notifications::NotificationsProviderManager::SetInstanceForTests(nullptr);
  }

  Quenfold::ListenerOwner recorder_;
  ScopedTimeZone utc_{"UTC0"};
};
