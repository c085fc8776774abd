/*
 * Passes reminders to the platform's notification service and mirrors them in a record of ids and
 * firing times. The record is loaded and pruned once, at construction; later changes are made in
 * memory and then written out whole by Save. Permission takes a separate path: the answer to the
 * last request is kept in the player prefs, while AreNotificationsEnabled asks the service
 * directly.
 */
#include "services/notifications/notifications_provider_device.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "platform/frame/clock.h"
#include "platform/notifications/local_notification_service.h"
#include "services/notifications_ids.h"

namespace Quenfold::Notifications {

namespace {

platform::notifications::LocalNotificationService& Service() {
  return platform::notifications::LocalNotificationService::Instance();
}

// The local date and time as the callback data carries it: "yyyy-MM-dd HH:mm:ss".
std::string LocalDateTimeText(std::int64_t unixSeconds) {
  const DateTime local = DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(unixSeconds));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.Year(), local.Month(), local.Day(),
                local.Hour(), local.Minute(), local.Second());
  return text;
}

// Pairs the arrays by position: keys [7, 9] with values [5000, 6000] give (7, 5000) and (9, 6000).
// A missing array, unequal lengths or a text element throws, and the constructor catches it.
NotificationsProviderDevice::Record ParseDeviceRecord(const std::string& text) {
  const nlohmann::json node = nlohmann::json::parse(text);  // throws on malformed text
  const nlohmann::json& keys = node.at("keys");
  const nlohmann::json& values = node.at("values");
  if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) {
    throw std::runtime_error("the keys and values of the record do not match");
  }
  NotificationsProviderDevice::Record record;
  for (std::size_t i = 0; i < keys.size(); ++i) record.emplace_back(keys[i].get<int>(), values[i].get<std::int64_t>());
  return record;
}

}  // namespace

std::string NotificationsProviderDevice::FormatLocalDayTime(std::int64_t unixSeconds) {
  const DateTime local = DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(unixSeconds));
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d", local.Day(), local.Month(), local.Hour(), local.Minute());
  return text;
}

// No parse error escapes: unreadable text is logged and leaves the record empty, with the stored
// text untouched until the next Save.
NotificationsProviderDevice::NotificationsProviderDevice() {
  try {
    const std::string stored = QFPlayerPrefs::GetPref(localSetNotificationsKey, std::string());
    if (stored.empty()) {
      Logger::Info(kNoneStored);
      return;
    }
    localSetNotifications = ParseDeviceRecord(stored);
    const std::int64_t now = platform::Clock::UnixNow();
    // Entries due exactly now go too: at 1000, firing times 900 and 1000 are dropped and 1001
    // stays. The prefs are rewritten only if something was dropped.
    if (std::erase_if(localSetNotifications, [now](const auto& entry) { return entry.second <= now; }) > 0) Save();
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Local notifications record: ") + ex.what());
  }
}

// An empty record is written as two empty arrays, which load as an empty record again. A failure
// is only logged; the record in memory keeps serving this run.
void NotificationsProviderDevice::Save() const {
  try {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [id, fireAt] : localSetNotifications) {
      keys.push_back(id);
      values.push_back(fireAt);
    }
    QFPlayerPrefs::SetPref(localSetNotificationsKey, nlohmann::json{{"keys", keys}, {"values", values}}.dump());
  } catch (const std::exception& ex) {
    Logger::Error(std::string("Local notifications record not saved: ") + ex.what());
  }
}

// Changes memory only; the result tells the caller whether a Save is needed.
bool NotificationsProviderDevice::Remove(int id) {
  return std::erase_if(localSetNotifications, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void NotificationsProviderDevice::ScheduleLocalNotification(int id, const std::string& title, const std::string& text,
                                                            int delay) {
  RequestNotificationsPermission();
  const std::int64_t now = platform::Clock::UnixNow();
  // The service gets the relative delay, the record the absolute time: at 1000 with a delay of 900
  // the entry holds 1900. The constructor needs the absolute form to see which entries have
  // passed.
  const std::int64_t fireAt = now + delay;
  const std::string fireText = FormatLocalDayTime(fireAt);
  Logger::Info("Scheduling local notification! " + std::to_string(id) + ", " + title + " ," + text + " at " + fireText);

  platform::notifications::NotificationRequest request;
  request.id = id;
  request.delaySeconds = delay;
  request.title = title;
  request.message = text;
  request.ticker = title;
  request.smallIconColor = notificationColor;
  request.largeIcon = largeIconName;
  // Carries the moment of scheduling, not the firing time.
  request.callbackData = LocalDateTimeText(now);
  const ProjectList::ProjectCode project = ConfigManager::ConfigMain().projectCode;
  const bool customLayout = project == ProjectList::ProjectCode::ORL1 || project == ProjectList::ProjectCode::CRV1;
  request.customLayout = customLayout ? customLayoutName : "";
  Service().Schedule(request);

  // Dropping the old entry first keeps one per id and moves a rescheduled id to the end: 1, 2
  // becomes 2, 1 when 1 is scheduled again.
  Remove(id);
  localSetNotifications.emplace_back(id, fireAt);
  Save();
  // Published after the record is updated, so a listener that asks for the scheduled ids finds
  // this one.
  EventBus::Instance().Publish(NotificationsChannel::NotificationCreated(fireText));
}

void NotificationsProviderDevice::CancelLocalNotification(int notificationId) {
  Logger::Info("Canceling local notification " + NotificationsIDs::GetNotification(notificationId) + " !");
  if (Remove(notificationId)) Save();
  // Called even when the record has no such id, since the record can lack one the service still
  // holds, for instance after a failed load.
  Service().Cancel(notificationId);
}

void NotificationsProviderDevice::LogLocalNotifications() {
  if (localSetNotifications.empty()) {
    Logger::Info(kNoneScheduled);
    return;
  }
  for (const auto& [id, fireAt] : localSetNotifications) Logger::Info("Found scheduled local notification: " + std::to_string(id));
}

void NotificationsProviderDevice::RequestNotificationsPermission() {
  // The service's answer is stored: a refusal is never reported as granted.
  QFPlayerPrefs::SetPref(notificationsPermissionKey, Service().RequestPermission());
}

// The key exists only once permission has been requested, and refusals are stored too; so a
// missing key means NotAsked and a stored false means Denied.
NotificationPermissionStatus NotificationsProviderDevice::GetNotificationPermissionStatus() {
  if (!QFPlayerPrefs::HasKey(notificationsPermissionKey)) return NotificationPermissionStatus::NotAsked;
  return QFPlayerPrefs::GetPref(notificationsPermissionKey, false) ? NotificationPermissionStatus::Granted
                                                                   : NotificationPermissionStatus::Denied;
}

bool NotificationsProviderDevice::AreNotificationsEnabled() { return Service().PermissionGranted(); }

std::optional<NotificationsProviderCallback> NotificationsProviderDevice::AppOpenedFromNotification() {
  const std::optional<platform::notifications::OpenedNotification> opened = Service().NotificationThatOpenedApp();
  if (!opened) return std::nullopt;
  // An opened notification has already fired, so its entry goes now instead of waiting for the
  // next load.
  if (Remove(opened->id)) Save();
  return NotificationsProviderCallback{std::to_string(opened->id), opened->data};
}

// Can include ids whose time passed during this run, because firing times are compared with the
// clock only in the constructor.
std::vector<int> NotificationsProviderDevice::GetScheduledNotifications() {
  std::vector<int> ids;
  for (const auto& [id, fireAt] : localSetNotifications) ids.push_back(id);
  return ids;
}

}  // namespace Quenfold::Notifications
