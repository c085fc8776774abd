/*
 * Turns game events into local reminders. Start reads the delays from the settings module, counts
 * the app start and subscribes to the bus; the handlers choose a reminder and its text, and
 * StartSchedule passes both to a routine. That routine cancels the id, lets frames pass and then
 * schedules through the provider, so no handler waits for the work. If the settings module is
 * missing or disabled, Start ends before subscribing.
 */
#include "services/notifications/notifications_manager.h"

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/modules/module_registry.h"
#include "core/storage/qf_player_prefs.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"
#include "services/notifications/local_notifications_qf_module.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "services/notifications_ids.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold::Notifications {

namespace {
const ModuleRegistration<LocalNotificationsQFModule> localNotificationsQfModuleRegistration;
}

int NotificationsManager::GetAppStartCounter() { return QFPlayerPrefs::GetPref(APP_START_COUNTER_KEY, 0); }

// Stops at kMaxAppStartCounter: the stored value runs from 1 to 5 and stays there. AtFtueManager
// only asks whether it is above 1, so the cap loses nothing.
void NotificationsManager::IncreaseAppStartCounter() {
  const int counter = GetAppStartCounter();
  if (counter < kMaxAppStartCounter) QFPlayerPrefs::SetPref(APP_START_COUNTER_KEY, counter + 1);
}

// The key is written even when notifications are off, so a player who had them off at that moment
// gets no event on later starts either.
void NotificationsManager::NewUserRegister() {
  if (QFPlayerPrefs::HasKey(userRegisterPermissionPPKey)) return;
  if (!QFPlayerPrefs::GetPref(userRegisterPermissionPPKey, false) &&
      NotificationsProviderManager::Instance().AreNotificationsEnabled()) {
    EventBus::Instance().Publish(NotificationsChannel::NotificationPermissionGrantedAtRegister());
  }
  QFPlayerPrefs::SetPref(userRegisterPermissionPPKey, true);
}

// Looks the module up again on each call instead of trusting the earlier pointer. A failed check
// also deactivates the whole scene object.
bool NotificationsManager::CheckIfEnabled() {
  notificationsModule = nullptr;
  TryGetQFModule(notificationsModule);
  if (notificationsModule != nullptr && notificationsModule->enabled.AsBool()) return true;
  GetSceneObject()->SetActive(false);
  return false;
}

void NotificationsManager::Start() {
  QFBehaviour::Start();
  if (!CheckIfEnabled()) return;
  TryGetQFModule(tournamentModule);
  notificationTitle = ConfigManager::ConfigMain().App_name();
  // Settings are in minutes, the provider takes seconds: the defaults 15, 1440 and 1500 become
  // 900, 86400 and 90000. The delays and the start counter are set before the subscriptions, so no
  // handler meets the initial -1 or an uncounted start.
  COOLDOWN_NOTIFICATION_DELAY = notificationsModule->after_cooldown_minutes.AsInt() * 60;
  FTUE_NOTIFICATION_DELAY = notificationsModule->after_ftue_minutes.AsInt() * 60;
  DAILY_FREE_NOTIFICATION_DELAY = notificationsModule->after_free_magic_minutes.AsInt() * 60;
  IncreaseAppStartCounter();

  eventBus->AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) {
        if (IFtueStorage* storage = e.Instance()) AtFtueManager(*storage);
      });
  // Each started game replaces the pending reminder and restarts its delay: by default it fires 25
  // hours after the last game began.
  eventBus->AddListener<GameChannel::StartGame>(this, [this](auto&) {
    if (CheckIfEnabled()) ScheduleDailyFreeNotification();
  });
  eventBus->AddListener<NotificationsChannel::ScheduleNotification>(
      this, [this](NotificationsChannel::ScheduleNotification& e) { AtScheduleNotificationEvent(e.notificationType); });
  eventBus->AddListener<NotificationsChannel::CancelNotification>(
      this, [this](NotificationsChannel::CancelNotification& e) { AtCancelNotificationEvent(e.notificationType); });
  eventBus->AddListener<ApplicationChannel::ApplicationResumed>(
      this, [](auto&) { NotificationsProviderManager::Instance().ResetNotificationsBadge(); });
  eventBus->AddListener<TournamentChannel::CooldownFinished>(this, [this](auto&) { ScheduleCooldownNotification(); });

  NewUserRegister();
  INotificationsProvider& provider = NotificationsProviderManager::Instance();
  provider.LogLocalNotifications();
  provider.RequestNotificationsPermission();
}

// A flow begun but unfinished, say at step 2, changes nothing, so a pending reminder stays. A
// finished flow cancels it only from the second counted start on; at the first the counter is 1
// and the reminder is left alone.
void NotificationsManager::AtFtueManager(IFtueStorage& storage) {
  // Not begun: step 1 where the flow counts from 1, 0 in the Orlun storage (whose step 1 is the end).
  if (storage.GetStepFor(kFtueFlow) <= 1 && !storage.HasFinished(kFtueFlow)) {
    ScheduleFTUENotification();
  } else if (storage.HasFinished(kFtueFlow) && GetAppStartCounter() > 1) {
    StartRoutine(CancelNotification(NotificationsIDs::FTUE));
  }
}

void NotificationsManager::AtScheduleNotificationEvent(NotificationType type) {
  if (!CheckIfEnabled()) return;
  if (type == NotificationType::CooldownCleared) ScheduleCooldownNotification();
  if (type == NotificationType::Debug) ScheduleDebugNotification();
}

void NotificationsManager::AtCancelNotificationEvent(NotificationType type) {
  if (type == NotificationType::CooldownCleared) StartRoutine(CancelNotification(NotificationsIDs::COOLDOWN));
}

std::string NotificationsManager::LocalizedBody(const std::string& key) {
  return LocalizedString::Get(key, LocalizationDictionary{std::make_pair(std::string("application_name"), ConfigManager::ConfigMain().App_name())})
      .ToString();
}

void NotificationsManager::ScheduleFTUENotification() {
  StartSchedule(NotificationsIDs::FTUE, LocalizedBody("FTUE_NOTIFICATION"), FTUE_NOTIFICATION_DELAY);
}

void NotificationsManager::ScheduleDailyFreeNotification() {
  StartSchedule(NotificationsIDs::DAILY_FREE, LocalizedBody("DAILY_FREE_NOTIFICATION"), DAILY_FREE_NOTIFICATION_DELAY);
}

// Without a tournament module, or with cooldowns switched off, nothing is scheduled and a pending
// reminder is left as it is.
void NotificationsManager::ScheduleCooldownNotification() {
  if (tournamentModule == nullptr || !tournamentModule->cooldown_enabled.AsBool()) return;
  StartSchedule(NotificationsIDs::COOLDOWN, LocalizedBody("COOLDOWN_RESET_NOTIFICATION"), COOLDOWN_NOTIFICATION_DELAY);
}

void NotificationsManager::ScheduleDebugNotification() {
  const std::string& appName = ConfigManager::ConfigMain().App_name();
  StartSchedule(NotificationsIDs::FTUE, appName + " is waiting for you! Come back for a round of Solitaire!",
                kDebugDelaySeconds);
}

void NotificationsManager::StartSchedule(int id, std::string textBody, int delay) {
  StartRoutine(ScheduleNotification(id, notificationTitle, std::move(textBody), delay));
}

// The cancel happens kCancelFrames (3) frames later, so the reminder is still pending when
// StartRoutine's caller goes on.
platform::Routine NotificationsManager::CancelNotification(int notificationId) {
  for (int i = 0; i < kCancelFrames; ++i) co_await platform::NextFrame();
  NotificationsProviderManager::Instance().CancelLocalNotification(notificationId);
}

// The strings come by value because the coroutine outlives the call that started it; references to
// the caller's temporaries would dangle after a suspension.
platform::Routine NotificationsManager::ScheduleNotification(int id, std::string title, std::string textBody, int delay) {
  // Awaited to its end to fix the order: started on its own, its three-frame wait would outlast
  // the two frames below and it would remove the new reminder.
  co_await CancelNotification(id);
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  INotificationsProvider& provider = NotificationsProviderManager::Instance();
  // The badge is set to 1, not counted up, and reset when the app resumes; the device provider
  // ignores both calls.
  provider.SetNotificationsBadgeNumber(1);
  provider.ScheduleLocalNotification(id, title, textBody, delay);
  co_await platform::NextFrame();
  co_await platform::NextFrame();
}

}  // namespace Quenfold::Notifications
