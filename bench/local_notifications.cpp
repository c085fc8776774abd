// A reminder scheduled the way the game does it, 1,000 times: the notifications manager's routine
// cancels the pending one and schedules it again through the provider (its record saved in the
// settings) and the device's service (its pending list written to the data folder). Reported per
// schedule, frames included.
#include <benchmark/benchmark.h>

#include "core/bus/event_bus.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "services/notifications/local_notifications_qf_module.h"
#include "services/notifications/notifications_manager.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold::Notifications;

// Frames the manager's routine takes from the request to its end.
constexpr int kRoutineFrames = 8;

void BM_ScheduleThroughManagerProviderAndService(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  platform::notifications::LocalNotificationService::ResetForTests();
  NotificationsProviderManager::SetInstanceForTests(nullptr);
  {
    platform::Engine engine;
    Quenfold::TestModuleManager modules;
    LocalNotificationsQFModule module;
    modules.Add(&module);
    platform::SceneObject::Create("LocalNotifications")->AddComponent<NotificationsManager>();
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
      Quenfold::EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug));
      for (int frame = 0; frame < kRoutineFrames; ++frame) engine.Tick(1.0f / 60.0f);
    }
    state.counters["pending"] = static_cast<double>(
        platform::notifications::LocalNotificationService::Instance().PendingNotifications().size());
    state.counters["requests"] =
        static_cast<double>(platform::notifications::LocalNotificationService::Instance().RequestsForTests().size());
  }
  NotificationsProviderManager::SetInstanceForTests(nullptr);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ScheduleThroughManagerProviderAndService)->Iterations(1'000)->Unit(benchmark::kMicrosecond);

// The same without the frames: the provider and the service alone, a cancel and a schedule.
void BM_ScheduleThroughProviderAndService(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  platform::notifications::LocalNotificationService::ResetForTests();
  NotificationsProviderManager::SetInstanceForTests(nullptr);
  {
    platform::Engine engine;
    INotificationsProvider& provider = NotificationsProviderManager::Instance();
    for (auto _ : state) {
      provider.CancelLocalNotification(3);
      provider.ScheduleLocalNotification(3, "Quenfold", "Your free magic is ready", 90'000);
    }
  }
  NotificationsProviderManager::SetInstanceForTests(nullptr);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ScheduleThroughProviderAndService)->Iterations(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
