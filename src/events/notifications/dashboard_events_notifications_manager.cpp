/*
 * Keeps the device notifications and toasts in step with the live events. A static initializer
 * registers a factory for the class; the constructor then subscribes to the event bus, and bus
 * messages drive the rest. A refresh from the server cancels the event notifications and schedules
 * them anew from event status, session count, completion and login hours. Later messages cancel
 * single notifications or raise toasts. eventsManager is filled by a refresh or a completion, so
 * the login handler does nothing before that.
 */
#include "events/notifications/dashboard_events_notifications_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "account/player_properties_channel.h"
#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "round/game_channel.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "services/notifications/leaderboard_notifications_helper.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "services/notifications_ids.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold {

namespace {

using Notifications::NotificationsIDs;
using Notifications::NotificationsProviderManager;

// The call runs during static initialization, so the class can be built through the factory rather
// than by name. The bool just gives the call a place at namespace scope.
[[maybe_unused]] const bool eventNotificationsMakerRegistered = [] {
  ServerDashboardEventsManager::SetNotificationsManagerFactory([](DashboardEventsManagerQFModule& module) {
    return std::make_unique<DashboardEventsNotificationsManager>(&module);
  });
  return true;
}();

// Without a language instance the key itself is returned and the replacements are dropped, so a
// notification would read EVENT_START_NOTIFICATION without the event name.
std::string EventText(std::string_view key, const LocalizationDictionary& replacements = {}) {
  Language* language = Language::InstanceOrNull();
  if (language == nullptr) return std::string(key);
  return replacements.empty() ? language->Get(key) : language->Get(key, replacements);
}

std::string EventNameText(const std::string& bundle) {
  return EventText(DashboardEventsBundles::GetNameLocalizationKey(bundle));
}

std::string LocalText(const DateTime& date) {
  char text[32];
  // A four-digit year gives 19 characters plus the terminator, which fits in 32; snprintf would
  // cut a longer text rather than write past the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

// The device's local reading of a server time.
DateTime DeviceLocal(std::int64_t serverSeconds) {
  // The offset is added: a server time of 1000 with an offset of 60 reads 1060. SetNotification
  // subtracts a DateTimeUtil::GetUnixTimestamp reading from the matched date, so without this
  // shift the delay would be wrong by the offset.
  const std::int64_t deviceSeconds = serverSeconds + TimestampManager::Instance().GetServerTimestampOffset();
  return DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(deviceSeconds));
}

std::string HoursText(const std::vector<int>& hours) {
  std::string text;
  // The comma goes in front of an hour once the text has content: 9, 18 and 21 become "9,18,21",
  // and an empty list gives an empty text.
  for (int hour : hours) text += (text.empty() ? "" : ",") + std::to_string(hour);
  return text;
}

std::int64_t ServerNow() { return TimestampManager::Instance().GetServerTimestamp(); }

DashboardEvent::Status StatusNow(const DashboardEvent& event) {
  DashboardEvent reading(event);  // the status is read on a copy: it caches its window
  return reading.GetCurrentStatus(ServerNow());
}

bool ContainsId(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

DashboardEventsNotificationsManager::DashboardEventsNotificationsManager(DashboardEventsManagerQFModule* eventsModule)
    : module(eventsModule) {
  UserManagerQFModule* userModule = nullptr;
  if (TryGetQFModule(userModule)) loginTimesManager = userModule->loginTimesManager.get();
  IEventBus& bus = EventBus::Instance();
  // The listeners are filed under the ListenerOwner address of this object; the destructor casts
  // the same way, so that RemoveAllListeners gets the same pointer.
  ListenerOwner* owner = this;
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(
      owner, [this](DashboardEventsChannel::UpdatedEventsFromServer& e) {
        // A manager of another type becomes null here. AtEventsRefresh stores that null and
        // returns before it cancels anything, so notifications already scheduled stay.
        AtEventsRefresh(dynamic_cast<ServerDashboardEventsManager*>(e.manager));
      });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(
      owner, [this](DashboardEventsChannel::EventStatusChanged& e) { AtEventStatusChanged(e.dashboardEvent); });
  bus.AddListener<DashboardEventsChannel::EventCompletedByUser>(
      owner, [this](DashboardEventsChannel::EventCompletedByUser& e) {
        AtEventCompleted(dynamic_cast<ServerDashboardEventsManager*>(e.manager), e.dashboardEvent, e.fromDebugOptions);
      });
  bus.AddListener<PlayerPropertiesChannel::AfterLoginTimesUpdated>(owner, [this](auto&) { AtLoginTimesChanged(); });
  bus.AddListener<GameChannel::StartGame>(owner, [this](auto&) { gameStarted = true; });
  bus.AddListener<GameChannel::BeforeStopGame>(owner, [this](auto&) { gameStarted = false; });
}

DashboardEventsNotificationsManager::~DashboardEventsNotificationsManager() {
  // The listeners capture this, so one left on the bus would call into a destroyed object.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

bool DashboardEventsNotificationsManager::IsSupported(const DashboardEvent& event) const {
  // The handlers ask this before GetNotificationID, which throws for a bundle without ids. A null
  // module counts as unsupported.
  return module != nullptr && module->IsSuportedEvent(event.functionalityBundle);
}

int DashboardEventsNotificationsManager::GetNotificationID(const DashboardEvent& event, bool start) {
  try {
    // std::logic_error covers std::out_of_range and its siblings, so these failed lookups reach
    // the caller as one exception type.
    return NotificationsIDs::GetDashboardEventNotificationId(event.functionalityBundle, start);
  } catch (const std::logic_error&) {
    throw NotImplementedException();
  }
}

// Notes the pending ids, cancels and reschedules, then publishes the difference. With ids 1 and 2
// pending before and 2 and 3 set now, a set notice goes out for 3, a cancel notice for 1 and none
// for 2.
void DashboardEventsNotificationsManager::AtEventsRefresh(ServerDashboardEventsManager* manager) {
  eventsManager = manager;
  if (eventsManager == nullptr || module == nullptr) return;
  // What was pending before the cancel below: the notices tell only what this refresh changes,
  // including the notifications of events that left the list.
  std::vector<int> pendingBefore;
  const std::vector<int> scheduled = NotificationsProviderManager::Instance().GetScheduledNotifications();
  for (const auto& entry : NotificationsIDs::GetAllDashboardEventsNotificationIds()) {
    if (ContainsId(scheduled, entry->id)) pendingBefore.push_back(entry->id);
  }
  Logger::Info("AtEventsRefresh - cancel all notifications");
  // Cancelling comes first because the loop below only adds: an event that has since been
  // completed, passed its login limit or become invalid is simply not set again.
  CancelAllNotifications();
  std::vector<int> setNow;
  for (DashboardEvent* event : eventsManager->GetEnabledDashboardEvents()) {
    if (!IsSupported(*event) || !eventsManager->IsEventValid(*event)) continue;
    using Status = DashboardEvent::Status;
    const Status status = eventsManager->GetEventStatus(*event);
    // SetNotification does the scheduling inside the condition, so it must stay last, behind the
    // status test. The id enters setNow only when the provider was asked.
    if ((status == Status::Inactive || status == Status::PreEvent) && SetNotification(event, true)) {
      setNow.push_back(GetNotificationID(*event, true));
    }
    const bool completed = event->hasEventCompleted && event->eventCompletedByUser;
    // The end notification is also set for a running event, but not once the player completed it
    // or passed the login limit. A count equal to the limit still passes: a three-day event has a
    // limit of 6, so six sessions keep the notification and seven do not. AtLoginTimesChanged
    // tests the opposite case, so change both together.
    if ((status == Status::Inactive || status == Status::PreEvent || status == Status::Active) &&
        event->sessionCountDuringActivePeriod <= GetMaximumNumberOfLogins(*event) && !completed &&
        SetNotification(event, false)) {
      setNow.push_back(GetNotificationID(*event, false));
    }
  }
  for (int id : setNow) {
    if (!ContainsId(pendingBefore, id)) SendOnlySetNotification(id);
  }
  for (int id : pendingBefore) {
    if (!ContainsId(setNow, id)) EventBus::Instance().Publish(NotificationsChannel::OnlyCancelNotification(id));
  }
}

bool DashboardEventsNotificationsManager::SetNotification(const DashboardEvent* event, bool start) {
  if (event == nullptr || !IsSupported(*event)) return false;
  const DateTime fireAt = start ? MatchLoginTimesToEventStartDate(*event) : MatchLoginTimesToEventEndDate(*event);
  const DateTime localNow = DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(DateTimeUtil::GetUnixTimestamp()));
  // Milliseconds become whole seconds, with the fraction cut towards zero: 90,500 ms give 90 s. A
  // time less than a second in the past gives 0, so it is still scheduled.
  const std::int64_t delay = (fireAt.millis - localNow.millis) / 1000;
  if (delay < 0) {
    Logger::Warn("Can't set notification for " + event->slug + (start ? " start" : " end") + ". Date is in the past!");
    return false;
  }
  NotificationsProviderManager::Instance().ScheduleLocalNotification(
      GetNotificationID(*event, start), ConfigManager::ConfigMain().App_name(),
      GetNotificationText(event->functionalityBundle, start), static_cast<int>(delay));
  return true;
}

void DashboardEventsNotificationsManager::CancelNotification(const DashboardEvent& event, bool start) {
  // This reaches the provider but sends no bus message; the handlers that need one publish
  // OnlyCancelNotification themselves.
  NotificationsProviderManager::Instance().CancelLocalNotification(GetNotificationID(event, start));
}

void DashboardEventsNotificationsManager::CancelAllNotifications() {
  auto& provider = NotificationsProviderManager::Instance();
  // Walks the table of known ids rather than the current events, so notifications of events that
  // left the list are cancelled too.
  for (const auto& entry : NotificationsIDs::GetAllDashboardEventsNotificationIds()) provider.CancelLocalNotification(entry->id);
}

void DashboardEventsNotificationsManager::SendOnlySetNotification(int id) {
  // The set notice is held back while notifications are disabled; the cancel notices have no such
  // test.
  if (NotificationsProviderManager::Instance().AreNotificationsEnabled()) {
    EventBus::Instance().Publish(NotificationsChannel::OnlySetNotification(id));
  }
}

int DashboardEventsNotificationsManager::GetMaximumNumberOfLogins(const DashboardEvent& event) {
  // The division is done in floating point so that part days survive until the rounding. 36 hours
  // are 1.5 days, which round to 2 and allow 4 logins; 60 hours are 2.5 days, which also round to
  // 2. An event of 12 hours or less rounds to 0, so one counted session already passes its limit.
  const double days = static_cast<double>(event.endDateTime - event.startDateTime) / 3600.0 / 24.0;
  return static_cast<int>(std::nearbyint(days)) * maxLoginsPerDay;  // the default rounding: halves to even
}

std::vector<int> DashboardEventsNotificationsManager::LoginHours() const {
  // The user module may start after the events module: it is looked up again until found.
  if (loginTimesManager == nullptr) {
    UserManagerQFModule* userModule = nullptr;
    if (TryGetQFModule(userModule)) loginTimesManager = userModule->loginTimesManager.get();
  }
  std::vector<int> hours;
  // Without the user module the list stays empty; the two match methods still hand it to the
  // helper with the event date.
  if (loginTimesManager == nullptr) return hours;
  for (int i = 0; i < loginTimesManager->lastLoginTimes.Count(); ++i) hours.push_back(loginTimesManager->lastLoginTimes[i]);
  return hours;
}

DateTime DashboardEventsNotificationsManager::MatchLoginTimesToEventStartDate(const DashboardEvent& event) const {
  const DateTime start = DeviceLocal(event.startDateTime);
  Logger::Info("Notification " + event.slug + " starts at " + LocalText(start) + " local time!");
  const std::vector<int> hours = LoginHours();
  // Both bounds are offsets after the start, 30 minutes and 24 hours: for a start at 20:00 they
  // stand for 20:30 that day and 20:00 the next.
  const DateTime matched = Notifications::LeaderboardNotificationsHelper::MatchLoginHoursToDate_After(
      hours, start, eventStartMinimumTimeframe, eventStartMaximumTimeframe);
  Logger::Info("login time : " + HoursText(hours) + ", matched start date to " + LocalText(matched));
  return matched;
}

DateTime DashboardEventsNotificationsManager::MatchLoginTimesToEventEndDate(const DashboardEvent& event) const {
  const DateTime end = DeviceLocal(event.endDateTime);
  Logger::Info("Notification " + event.slug + " ends at " + LocalText(end) + " local time!");
  const std::vector<int> hours = LoginHours();
  // Both bounds are negative, so they lie before the end, and the one further away comes first.
  // For an end at 20:00 they stand for 20:00 the day before and 14:00 on the day itself.
  const DateTime matched = Notifications::LeaderboardNotificationsHelper::MatchLoginHoursToDate_Before(
      hours, end, eventEndMinimumTimeframe, eventEndMaximumTimeframe);
  Logger::Info("login time : " + HoursText(hours) + ", matched end date to " + LocalText(matched));
  return matched;
}

std::string DashboardEventsNotificationsManager::GetNotificationText(const std::string& bundle, bool start) {
  return EventText(start ? "EVENT_START_NOTIFICATION" : "EVENT_END_NOTIFICATION", {{"event_name", EventNameText(bundle)}});
}

std::string DashboardEventsNotificationsManager::GetToastNotificationText(const std::string& bundle, bool start) {
  if (start) throw NotImplementedException();
  return EventText("EVENT_END_TOAST_NOTIFICATION", {{"event_name", EventNameText(bundle)}});
}

std::string DashboardEventsNotificationsManager::GetEventRewardToastNotificationText(const std::string& bundle, int reward,
                                                                                     const std::string& currency) {
  return EventText("EVENT_REWARD_NOTIFICATION",
                   {{"number", std::to_string(reward)}, {"currency", currency}, {"event_name", EventNameText(bundle)}});
}

bool DashboardEventsNotificationsManager::ShouldShowInGameToast(const DashboardEvent& event,
                                                                DashboardEvent::Status status) const {
  if (!gameStarted) return false;
  const std::string& bundle = event.functionalityBundle;
  if (bundle != DashboardEventsBundles::MAGIC_ALMIGHTY && bundle != DashboardEventsBundles::THE_ELEVATOR &&
      bundle != DashboardEventsBundles::WIN_STREAK) {
    return false;
  }
  // An event with a post period gets its toast in PostEvent and none at Finished; one with 0 post
  // hours gets it at Finished. Testing for both states would announce the same end twice.
  const bool hasPost = event.postEventDurationInHours > 0;
  return hasPost ? status == DashboardEvent::Status::PostEvent : status == DashboardEvent::Status::Finished;
}

void DashboardEventsNotificationsManager::AtEventStatusChanged(const DashboardEvent* event) {
  if (module == nullptr || event == nullptr || !IsSupported(*event)) return;
  const DashboardEvent::Status status = StatusNow(*event);
  if (status == DashboardEvent::Status::Active) {
    // The start notification is matched to a time after the start, so it can still be pending when
    // the event turns active. It is dropped here, and a refresh does not set it again for an
    // active event.
    CancelNotification(*event, true);
    EventBus::Instance().Publish(NotificationsChannel::OnlyCancelNotification(GetNotificationID(*event, true)));
  }
  if (ShouldShowInGameToast(*event, status)) {
    auto toast = std::make_shared<BaseToastNotification>(BaseToastNotification::Priority::EventEnded,
                                                         GetToastNotificationText(event->functionalityBundle, false),
                                                         true, true, toastTimeOnScreen);
    EventBus::Instance().Publish(ToastNotificationsChannel::AddToast(std::move(toast)));
  }
}

void DashboardEventsNotificationsManager::AtEventCompleted(ServerDashboardEventsManager* manager, DashboardEvent* event,
                                                           bool fromDebugOptions) {
  // A manager stored by a refresh is kept; the one from the message fills in when a completion
  // arrives first.
  if (eventsManager == nullptr) eventsManager = manager;
  if (eventsManager == nullptr || event == nullptr) return;
  const int reward = fromDebugOptions ? kDebugReward : eventsManager->GetRewardForEvent(*event);
  // Leaving here also means no payment from this class, since the toast's callback is what pays.
  if (reward < 1 || !event->hasRewardNotification) return;
  const CurrencyName currency = eventsManager->GetRewardTypeForEvent(*event);
  auto toast = std::make_shared<RewardToastNotification>(
      BaseToastNotification::Priority::ChallengeEventReward,
      GetEventRewardToastNotificationText(event->functionalityBundle, reward,
                                          EventText(Currency::GetCurrencyLabel(currency, false))),
      false, true, -1.0f);
  // These fields and the callback must be set before the publish, which moves the pointer away and
  // leaves toast empty. The callback holds copies of currency and reward because the toast may
  // show after this method has returned.
  toast->rewardAmount = reward;
  toast->rewardName = currency;
  toast->rewardSource = CurrencyUpdateSource::EventReward;
  // The toast file keeps an unshown toast: the reward is paid once, when the player first sees it.
  toast->showCallback = [currency, reward](platform::SceneObject*, bool firstTimeShown) {
    // A reward of 3 whose toast is shown twice thus adds 3, not 6.
    if (!firstTimeShown) return;
    EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(currency, reward, CurrencyUpdateSource::EventReward));
  };
  EventBus::Instance().Publish(ToastNotificationsChannel::AddToast(std::move(toast)));
}

void DashboardEventsNotificationsManager::AtLoginTimesChanged() {
  if (eventsManager == nullptr || module == nullptr) return;
  DashboardEvent* active = eventsManager->FindActiveEvent();
  if (active == nullptr || !IsSupported(*active)) return;
  // The status is checked as well, so an event found above that is not in its Active phase keeps
  // its end notification.
  if (eventsManager->GetEventStatus(*active) != DashboardEvent::Status::Active) return;
  // For a three-day event the seventh session gets past this line and cancels the end
  // notification, between refreshes too.
  if (active->sessionCountDuringActivePeriod <= GetMaximumNumberOfLogins(*active)) return;
  CancelNotification(*active, false);
  EventBus::Instance().Publish(NotificationsChannel::OnlyCancelNotification(GetNotificationID(*active, false)));
}

}  // namespace Quenfold
