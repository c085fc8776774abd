/*
 * Keeps the leaderboard-reset notification in step with the player's rank. Start looks up the
 * module and, when it is enabled, subscribes to the data sources and events. A rank update leads
 * through UserIsRanked either to a routine that replaces the notification or to a cancel if one is
 * pending; schedule events bypass the routine and go straight to the provider. The Orlun variant
 * also asks for permission at a round start and schedules again when the player returns with it
 * granted. The debug class registers commands that publish the same events or call the provider
 * directly.
 */
#include "services/notifications/leaderboard_notifications_manager.h"

#include <algorithm>
#include <memory>

#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/app/launch.h"
#include "core/bus/application_channel.h"
#include "core/bus/listener_owner.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/modules/module_registry.h"
#include "core/modules/qf_module_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "leaderboards/manager/leaderboard_manager_qf_module.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_model.h"
#include "platform/scene/scene_object.h"
#include "services/localization/localized_string.h"
#include "services/notifications/leaderboard_notifications_helper.h"
#include "services/notifications/leaderboard_notifications_qf_module.h"
#include "services/notifications/notifications_manager.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "services/notifications_ids.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::Notifications {

namespace {
const ModuleRegistration<LeaderboardNotificationsQFModule> leaderboardNotificationsQfModuleRegistration;

INotificationsProvider& LeaderboardProvider() { return NotificationsProviderManager::Instance(); }

// Asks the provider each time, so no copy of its schedule has to be kept in step here.
bool ProviderHolds(int id) {
  const std::vector<int> ids = LeaderboardProvider().GetScheduledNotifications();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

std::vector<ModuleClass> LeaderboardNotificationsQFModule::GetDependencies() const {
  return {ModuleClassOf<LeaderboardManagerQFModule>()};
}

void LeaderboardNotificationsManager::AddForRun(Launch& launch, bool orlun) {
  // The subscription needs an owner that outlives this function; the launch is handed a share of
  // it below, as the local pointer is gone on return.
  auto owner = std::make_shared<ListenerOwner>();
  // The flag lives inside the listener and persists between calls, so a repeated
  // ModulesLoadStarted does not create a second object.
  EventBus::Instance().AddListener<QFModuleChannel::ModulesLoadStarted>(owner.get(), [orlun, added = false](auto&) mutable {
    if (added) return;
    added = true;
    platform::SceneObject* object = platform::SceneObject::Create(kObjectName);
    if (orlun) {
      object->AddComponent<LeaderboardNotificationsManagerOrlun>();
    } else {
      object->AddComponent<LeaderboardNotificationsManager>();
    }
  });
  launch.Keep(owner);
}

void LeaderboardNotificationsManager::Start() {
  QFBehaviour::Start();
  module = nullptr;
  TryGetQFModule(module);
  // A missing module is treated like a disabled one: the object is switched off and no listeners
  // are added.
  if (module == nullptr || !module->enabled.AsBool()) {
    GetSceneObject()->SetActive(false);
  } else {
    NotificationsManager::NewUserRegister();
    AddListners();
  }
  // Published in both cases, so a receiver may get a manager that listens to nothing and whose
  // data sources are null.
  eventBus->Publish(StickyChannel::ProviderRequestAsync<LeaderboardNotificationsManager>(this));
}

void LeaderboardNotificationsManager::AddListners() {
  // Both sources are subscribed before RankUpdate, because UserIsRanked answers false while either
  // is unset, and a rank update would then cancel a pending notification.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldbManager = e.Instance(); });
  UserManagerQFModule* userModule = nullptr;
  // A borrowed pointer, null when the user module is missing. Scheduling then has no login hours
  // to match and keeps the reset's own time of day.
  if (TryGetQFModule(userModule)) loginTimesManager = userModule->loginTimesManager.get();
  eventBus->AddListener<LeaderboardChannel::RankUpdate>(this, [this](auto&) { AtLeaderboardDataUpdate(); });
  eventBus->AddListener<NotificationsChannel::ScheduleNotification>(
      this, [this](NotificationsChannel::ScheduleNotification& e) {
        AtScheduleNotification(e.notificationType, e.forcedNotificationDelay);
      });
  eventBus->AddListener<NotificationsChannel::CancelNotification>(
      this, [this](NotificationsChannel::CancelNotification& e) { AtCancelNotification(e.notificationType); });
  // Coming back to the game clears the badge that scheduling sets to 1.
  eventBus->AddListener<ApplicationChannel::ApplicationResumed>(
      this, [](auto&) { LeaderboardProvider().ResetNotificationsBadge(); });
}

bool LeaderboardNotificationsManager::UserIsRanked(int& secondsUntilReset) const {
  // Anything missing on the way to the rank answers false. The seconds are written on the true
  // path alone, so callers must not use them after false.
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return false;
  const LeaderboardTypes::Types type = ldbTypesManager->GetCurrentLeaderboardType();
  if (!ldbManager->HasRanksFor(type)) return false;
  const std::shared_ptr<LeaderboardRanksServerData> ranks = ldbManager->GetLatestRank(type);
  if (ranks == nullptr || !ranks->UserIsInLeaderboard()) return false;
  secondsUntilReset = ranks->GetSecondsUntilReset();
  return true;
}

void LeaderboardNotificationsManager::CancelIfPending() {
  // AtCancelNotification also publishes an event. Without this test, each rank update of an
  // unranked player would announce a cancel of nothing.
  if (ProviderHolds(NotificationsIDs::LEADERBOARD_RESET)) AtCancelNotification(NotificationType::LeaderboardReset);
}

void LeaderboardNotificationsManager::AtLeaderboardDataUpdate() {
  int secondsUntilReset = 0;
  if (UserIsRanked(secondsUntilReset)) {
    ScheduleLeaderboardLocalNotification(secondsUntilReset);
  } else {
    CancelIfPending();
  }
}

void LeaderboardNotificationsManager::ScheduleLeaderboardLocalNotification(int secondsUntilReset) {
  if (module != nullptr && module->use_last_login_times.AsBool()) {
    const std::int64_t now = DateTimeUtil::GetUnixTimestamp();
    const DateTime localNow = DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(now));
    // The helper takes this as seconds since local midnight. At 20:00 with a reset in 7200 seconds
    // it is 22:00, or 79200. If the logins are 09:00, 12:00 and 18:00 and none lies within the
    // frame, GetClosestHour gives 09:00 and the delay becomes 46800.
    const int desiredTime =
        DateTimeUtil::GetLocalHour(DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(now + secondsUntilReset)));
    std::vector<int> hours;
    if (loginTimesManager != nullptr) {
      for (int i = 0; i < loginTimesManager->lastLoginTimes.Count(); ++i) hours.push_back(loginTimesManager->lastLoginTimes[i]);
    }
    const int chosen = LeaderboardNotificationsHelper::GetClosestHour(hours, desiredTime, kTimeFrameSeconds);
    // The delay is rebuilt from a time of day, so it is at most one day, whatever
    // secondsUntilReset was before.
    secondsUntilReset = static_cast<int>(LeaderboardNotificationsHelper::SecondsToDesiredTime(localNow, chosen));
  }
  StartRoutine(ScheduleNotification(NotificationsIDs::LEADERBOARD_RESET, GetNotificationTitle(), GetNotificationBody(),
                                    secondsUntilReset));
}

// The strings are taken by value because the routine is suspended across frames and outlives the
// caller's temporaries.
platform::Routine LeaderboardNotificationsManager::ScheduleNotification(int id, std::string title, std::string textBody,
                                                                        int delay) {
  // A request that arrives while the routine is still waiting is dropped, not queued; the running
  // one keeps its own delay.
  if (creatingNotification) co_return;
  creatingNotification = true;
  // Read before the cancel, which would otherwise hide that the id was already set and make a
  // replacement look like a new notification.
  const bool notificationIdAlreadySet = ProviderHolds(id);
  LeaderboardProvider().CancelLocalNotification(id);
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  LeaderboardProvider().SetNotificationsBadgeNumber(1);
  LeaderboardProvider().ScheduleLocalNotification(id, title, textBody, delay);
  // A replacement is not announced: listeners hear of the id when it was not pending before.
  if (!notificationIdAlreadySet) SendOnlySetNotification(id);
  co_await platform::NextFrame();
  creatingNotification = false;
}

void LeaderboardNotificationsManager::SendOnlySetNotification(int notificationId) {
  // The provider has been asked to schedule either way; this test holds back just the event while
  // notifications are disabled.
  if (LeaderboardProvider().AreNotificationsEnabled()) {
    EventBus::Instance().Publish(NotificationsChannel::OnlySetNotification(notificationId));
  }
}

void LeaderboardNotificationsManager::AtCancelNotification(NotificationType notificationType) {
  // Other types are ignored, so a debug notification is not removed by this event.
  if (notificationType != NotificationType::LeaderboardReset) return;
  LeaderboardProvider().CancelLocalNotification(NotificationsIDs::LEADERBOARD_RESET);
  eventBus->Publish(NotificationsChannel::OnlyCancelNotification(NotificationsIDs::LEADERBOARD_RESET));
}

void LeaderboardNotificationsManager::AtScheduleNotification(NotificationType notificationType, int forcedDelay) {
  if (notificationType == NotificationType::LeaderboardReset) {
    int secondsUntilReset = 0;
    // The seconds are discarded here; the call serves as a yes or no. The event's forced delay is
    // used as it is, without matching it to login hours, and without the routine's frame waits.
    if (!UserIsRanked(secondsUntilReset)) {
      CancelIfPending();
      return;
    }
    LeaderboardProvider().SetNotificationsBadgeNumber(1);
    LeaderboardProvider().ScheduleLocalNotification(NotificationsIDs::LEADERBOARD_RESET, GetNotificationTitle(),
                                                    GetNotificationBody(), forcedDelay);
  } else if (notificationType == NotificationType::Debug) {
    // Scheduled under its own constant and without a rank check, so an unranked player can try it
    // too.
    LeaderboardProvider().SetNotificationsBadgeNumber(1);
    LeaderboardProvider().ScheduleLocalNotification(NotificationsIDs::DEBUG, kDebugTitlePrefix + GetNotificationTitle(),
                                                    GetNotificationBody(), forcedDelay);
  }
}

std::string LeaderboardNotificationsManager::GetNotificationTitle() const {
  if (useAppNameAsNotificationTitle) return ConfigManager::ConfigMain().App_name();
  return LocalizedString::Get(notificationTitleKey).ToString();
}

std::string LeaderboardNotificationsManager::GetNotificationBody() const {
  return LocalizedString::Get(notificationTextKey).ToString();
}

void LeaderboardNotificationsManagerOrlun::AddListners() {
  // The base subscriptions are still needed: without this call rank updates and schedule events
  // would go unheard in this variant.
  LeaderboardNotificationsManager::AddListners();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  eventBus->AddListener<NavigationChannelTournament::TournamentRoundStart>(this, [this](auto&) { AtTournamentRoundStart(); });
  eventBus->AddListener<ApplicationChannel::ApplicationPaused>(this, [this](auto&) { applicationPaused = true; });
  eventBus->AddListener<ApplicationChannel::ApplicationResumed>(this, [this](auto&) { AtApplicationResumed(); });
}

std::optional<int> LeaderboardNotificationsManagerOrlun::StartedRound() const {
  // Another game's tournament manager has no run to read: said in the log, nothing asked.
  const auto* orlun = dynamic_cast<const OrlunTournamentManager*>(tournamentManager);
  // dynamic_cast of a null pointer gives null, so a round start before any tournament manager has
  // been announced takes this branch as well.
  if (orlun == nullptr || orlun->modelAsOrlun() == nullptr) {
    Logger::Error(kNotOrlunManager);
    return std::nullopt;
  }
  return orlun->modelAsOrlun()->GetRoundStarted();
}

void LeaderboardNotificationsManagerOrlun::AtTournamentRoundStart() {
  const std::optional<int> round = StartedRound();
  // Strictly greater: with the number set to 2, a started round of 2 does not ask and 3 does.
  if (round && *round > notificationPermissionRoundNumber) RequestNotificationPermission();
}

void LeaderboardNotificationsManagerOrlun::RequestNotificationPermission() {
  INotificationsProvider& provider = LeaderboardProvider();
  // Later rounds pass the round test too; this keeps them from asking again once the status has
  // left NotAsked.
  if (provider.GetNotificationPermissionStatus() != NotificationPermissionStatus::NotAsked) return;
  // Set before the request, so that a pause and resume caused by it find the flag. If it were set
  // too late, the resume would pass without a response being published.
  requestedPermission = true;
  provider.RequestNotificationsPermission();
  eventBus->Publish(NotificationsChannel::RequestedNotificationsPermission());
}

void LeaderboardNotificationsManagerOrlun::AtApplicationResumed() {
  // A resume is taken as the player's answer when a request is open and a pause has been seen.
  // Returning to the game without having been asked publishes nothing, and clearing both flags
  // gives one response for one request.
  if (!requestedPermission || !applicationPaused) return;
  requestedPermission = false;
  applicationPaused = false;
  const bool granted = LeaderboardProvider().AreNotificationsEnabled();
  eventBus->Publish(NotificationsChannel::NotificationPermissionResponse(granted));
  // Runs the whole rank path again, so the reset notification is scheduled now instead of waiting
  // for the next rank update.
  if (granted) AtLeaderboardDataUpdate();
}

void LeaderboardNotificationsManagerOrlun::ScheduleLDBLocalNotificationWithDelay(float secondsDelay) {
  // Permission is tested now but the rank when the delay ends, so the notification is built from
  // the reset time valid at that moment.
  if (LeaderboardProvider().GetNotificationPermissionStatus() != NotificationPermissionStatus::Granted) return;
  DelayedCall(secondsDelay, [this] { AtLeaderboardDataUpdate(); });
}

void DebugLeaderboardNotifications::Start() {
  QFBehaviour::Start();
  // `this` is needed just for publishing during Start. The commands themselves capture nothing and
  // so do not depend on this object's lifetime.
  const auto add = [this](const char* name, std::function<void()> command) {
    eventBus->Publish(DebugChannel::AddDebugFunction(name, std::move(command)));
  };
  add("Notifications/Log local notifications", [] { LeaderboardProvider().LogLocalNotifications(); });
  // Goes through the event and so through the manager's rank check: for an unranked player it
  // schedules nothing and cancels a pending notification.
  add("Notifications/LDB reset notif (Debug 1 min)", [] {
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::LeaderboardReset, 60));
  });
  // Calls the provider directly under a test id, so it needs neither a rank nor a listening
  // manager. The cancel command below uses the same id.
  add("Notifications/TEST set notif (Debug 1 min)", [] {
    LeaderboardProvider().ScheduleLocalNotification(kTestNotificationId, ConfigManager::ConfigMain().App_name(),
                                                    "TEST notification 999 (1 min)", 60);
  });
  add("Notifications/TEST cancel notif", [] { LeaderboardProvider().CancelLocalNotification(kTestNotificationId); });
  add("Notifications/Cancel LDB reset notif", [] {
    EventBus::Instance().Publish(NotificationsChannel::CancelNotification(NotificationType::LeaderboardReset));
  });
  add("Notifications/Send Debug Notification", [] {
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug));
  });
  add("Notifications/Are Enabled?", [] {
    Logger::Info(std::string("Notifications enabled: ") + (LeaderboardProvider().AreNotificationsEnabled() ? "True" : "False"));
  });
  add("Notifications/Check Status", [] {
    Logger::Info(std::string("Notifications status: ") +
                 PermissionStatusName(LeaderboardProvider().GetNotificationPermissionStatus()));
  });
  add("Notifications/Request Permission", [] {
    LeaderboardProvider().RequestNotificationsPermission();
    Logger::Info("Notifications requested permission!");
  });
  add("Notifications/Remove Notification Badge", [] {
    LeaderboardProvider().ResetNotificationsBadge();
    Logger::Info("Notifications reset notofication badge!");
  });
  add("Log last login times", [] {
    UserManagerQFModule* userModule = nullptr;
    // Without the user module or its login times the command ends silently.
    if (QFModel::TryGetQFModule(userModule) && userModule->loginTimesManager != nullptr) {
      userModule->loginTimesManager->LogLastLoginTimes();
    }
  });
}

}  // namespace Quenfold::Notifications
