/*
 * Records the time of day at which the player comes back to the app, keeps the latest ones in the
 * preferences and publishes them as text. The constructor restores the list, works out the absence
 * from the stored local timestamp and subscribes to resume events, which bring their own pause
 * length. Both paths go through RecordLogin, which drops short absences, and then StoreNow.
 * Without an enabled user module nothing is loaded, stored or listened to.
 */
#include "account/stats/user_login_times_manager.h"

#include <fmt/format.h>

#include <chrono>

#include <cstdio>
#include <vector>

#include "account/player_properties_channel.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/frame/clock.h"

namespace Quenfold {

namespace {

constexpr std::int64_t kDay = 86400;

// Unix seconds shifted by the UTC difference, so that dividing by kDay splits at local midnight.
// Compare it only with other local values.
std::int64_t LocalNow() { return platform::Clock::UnixNow() + std::chrono::duration_cast<std::chrono::seconds>(DateTimeUtil::GetUTCDifference()).count(); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 +
  // 135080 - 719468 is 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

UserLoginTimesManager::UserLoginTimesManager() {
  QFModule* module = nullptr;
  try {
    module = ModuleManager().TryFindModuleBySlug("UserManagerQFModule");
  } catch (const InvalidOperationException&) {
    // An InvalidOperationException from the lookup counts as having no module.
    module = nullptr;
  }
  if (module == nullptr || !module->enabled.AsBool()) return;
  enabled_ = true;
  // Set before the stored times are added, so they go in under the configured limit.
  lastLoginTimes.maxCapacity = Capacity();
  for (int seconds : QFPlayerPrefs::GetPrefArray(kTimesKey, std::vector<int>{})) lastLoginTimes.Add(seconds);

  if (QFPlayerPrefs::HasKey(kLastLoginKey)) {
    const std::string stored = QFPlayerPrefs::GetPref(kLastLoginKey, std::string());
    if (std::optional<std::int64_t> last = ParseLocal(stored)) {
      RecordLogin(LocalNow() - *last);
    } else {
      Logger::Error("Could not parse last login date! String '" + stored + "' was not recognized as a valid DateTime.");
    }
  } else {
    // With no earlier login there is no absence to measure; one second above the minimum lets the
    // first login pass the filter.
    RecordLogin(MinimumAway() + 1);
  }
  // Must follow the reading of the old timestamp. It also replaces text that did not parse, so the
  // next start finds a readable one.
  StoreNow();
  EventBus::Instance().AddListener<ApplicationChannel::ApplicationResumed>(this, [this](ApplicationChannel::ApplicationResumed& e) {
    RecordLogin(e.secondsPaused());
    StoreNow();
  });
}

int UserLoginTimesManager::Capacity() {
  try {
    if (QFModule* module = ModuleManager().TryFindModuleBySlug("UserManagerQFModule")) {
      if (QFModuleProperty* property = module->GetPropertyByName("last_login_times_count")) return property->AsInt();
    }
  } catch (const InvalidOperationException&) {
  }
  return kDefaultCapacity;
}

int UserLoginTimesManager::MinimumAway() {
  try {
    if (QFModule* module = ModuleManager().TryFindModuleBySlug("UserManagerQFModule")) {
      if (QFModuleProperty* property = module->GetPropertyByName("new_session_minimum_duration")) return property->AsInt();
    }
  } catch (const InvalidOperationException&) {
  }
  return kDefaultMinimumAway;
}

void UserLoginTimesManager::RecordLogin(std::int64_t secondsAway) {
  // The minimum itself counts: with 900, an absence of 899 seconds is dropped and one of 900 is
  // recorded.
  if (!enabled_ || secondsAway < MinimumAway()) return;
  const std::int64_t local = LocalNow();
  // The second modulo brings a negative remainder into 0 to 86399: -1 becomes 86399.
  lastLoginTimes.Add(static_cast<int>(((local % kDay) + kDay) % kDay));
  std::vector<int> times(lastLoginTimes.begin(), lastLoginTimes.end());
  QFPlayerPrefs::SetPref(kTimesKey, times);
  const std::string text = LastLoginTimesString();
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::LoginTimesUpdated>(text));
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::AfterLoginTimesUpdated>(text));
}

void UserLoginTimesManager::StoreNow() { QFPlayerPrefs::SetPref(kLastLoginKey, FormatLocal(LocalNow())); }

std::string UserLoginTimesManager::LastLoginTimesString() const {
  if (lastLoginTimes.Count() == 0) return kNoLogins;
  std::string text;
  // Seconds are cut, not rounded, and the last entry keeps its comma: 34500 becomes "09:35,".
  for (int seconds : lastLoginTimes) text += fmt::format("{:02}:{:02},", seconds / 3600 % 24, seconds / 60 % 60);
  return text;
}

void UserLoginTimesManager::LogLastLoginTimes() const { Log("UserLoginTimesManager", LastLoginTimesString()); }

std::string UserLoginTimesManager::FormatLocal(std::int64_t local) {
  // Rounds down for negative values too, so secondsOfDay is never negative: -1 gives day -1 and
  // second 86399.
  std::int64_t days = local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
  const std::int64_t secondsOfDay = local - days * kDay;
  // Civil date of the day number.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Reverses DaysFromCivil. Day 0 becomes 719468, so era 4 and doe 135080; then yoe 369, doy 306
  // and mp 10 give month 1, day 1 and year 1970.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
}

std::optional<std::int64_t> UserLoginTimesManager::ParseLocal(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The widths are upper limits, so the length check rejects shorter fields, and tail catches
  // leftover text: "2024-1-05 10:20:30x" has 19 characters but yields seven fields.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
    return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDay + h * 3600 + mi * 60 + s;
}

}  // namespace Quenfold
