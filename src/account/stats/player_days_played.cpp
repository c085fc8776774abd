/*
 * Counts the UTC calendar days a player opened the game on, in two interchangeable ways. The local
 * counter uses the device clock and the player preferences, and checks once the splash has
 * finished and on resuming. The cloud counter compares the login date of each received document
 * with the last counted day, and writes changes back by publishing custom-data events instead of
 * editing the document. Both reduce times to midnight UTC before comparing, and both announce
 * themselves on the sticky channel, the cloud one only once a document manager has been announced.
 */
#include "account/stats/player_days_played.h"

#include <string>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

// A whole number of the custom data, stored as a number or as its decimal text.
std::optional<std::int64_t> CustomNumber(const DXLDocument* document, const char* key) {
  if (document == nullptr) return std::nullopt;
  const Json* custom = document->projectCustomDataFields();
  if (custom == nullptr || !custom->is_object()) return std::nullopt;
  auto found = custom->find(key);
  if (found == custom->end()) return std::nullopt;
  // Both forms are read because PublishCustomData below sends its numbers as decimal text.
  // Fractions and other types count as absent.
  if (found->is_number_integer()) return found->get<std::int64_t>();
  if (found->is_string()) {
    if (auto parsed = InvariantText::ParseInt32(found->get<std::string>())) return *parsed;
  }
  return std::nullopt;
}

void PublishCustomData(const char* key, std::int64_t value) {
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::CustomDataUpdated>(key, Json(std::to_string(value)), false));
}

}  // namespace

std::int64_t UtcDayStart(std::int64_t unixSeconds) {
  // Rounds down for times before 1970 too, where plain division would round toward zero: 90000
  // gives 86400, and -1 gives (-1 - 86399) / 86400 = -1, so -86400 and not 0.
  constexpr std::int64_t kDay = 86400;
  return (unixSeconds >= 0 ? unixSeconds / kDay : (unixSeconds - kDay + 1) / kDay) * kDay;
}

PlayerDaysPlayedLocal::PlayerDaysPlayedLocal()
    : daysPlayed(QFPlayerPrefs::GetPref(kDaysKey, 0)), lastDayPlayedTimeStamp(QFPlayerPrefs::GetPref(kLastDayKey, 0)) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
      this, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished&) { Check(); });
  bus.AddListener<ApplicationChannel::ApplicationResumed>(this, [this](ApplicationChannel::ApplicationResumed& e) {
    // A resume that reports no paused time is ignored.
    if (e.secondsPaused() != 0) Check();
  });
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(this));
}

void PlayerDaysPlayedLocal::Check() {
  const std::int64_t today = UtcDayStart(platform::Clock::UnixNow());
  // Zero stands for no day counted yet, so the count starts at 1. Later, a different day adds
  // exactly one however long the gap: playing on day 3 and next on day 8 makes 2.
  if (lastDayPlayedTimeStamp == 0) {
    daysPlayed = 1;
  } else if (UtcDayStart(lastDayPlayedTimeStamp) == today) {
    return;
  } else {
    ++daysPlayed;
  }
  lastDayPlayedTimeStamp = static_cast<int>(today);
  QFPlayerPrefs::SetPref(kDaysKey, daysPlayed);
  QFPlayerPrefs::SetPref(kLastDayKey, lastDayPlayedTimeStamp);
}

void PlayerDaysPlayedLocal::SetDaysPlayed(int newDaysPlayed) {
  if (!platform::Application::IsDebugBuild()) return;
  daysPlayed = newDaysPlayed;
  QFPlayerPrefs::SetPref(kDaysKey, daysPlayed);
}

PlayerDaysPlayedDXL::PlayerDaysPlayedDXL() {
  // No manager is known yet, so this reads the device's mirrored date.
  if (const std::int64_t last = LastKnownLoginTimestamp(); last != 0) lastKnownLoginDate = UtcDayStart(last);
  useLocalTimeInsteadOfServerTime = platform::Application::IsDebugBuild() && QFPlayerPrefs::GetPref(kDebugLocalTimeKey, false);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
    // Only documents the server sent, while their manager is in force.
    if (e.manager == nullptr || !e.manager->HasData()) return;
    // Set before Check, which reads the count through this manager.
    dxlManager = e.manager;
    Check(e.document);
  });
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(this, [this](DxlEventChannel::ResetDeviceFlags& e) {
    // The device takes over the date of the document about to be adopted without publishing it
    // back. A document without a date leaves the held one as it is.
    if (auto last = CustomNumber(e.newDxlDocument, kLastKnownKey)) {
      lastKnownLoginDate = UtcDayStart(*last);
      QFPlayerPrefs::SetPref(kLastKnownKey, static_cast<int>(*lastKnownLoginDate));
    }
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
    dxlManager = e.Instance();
    if (dxlManager != nullptr) Check(dxlManager->currentDocument);
    // Announced after the manager is set, since GetDaysPlayed answers 0 without one.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(this));
  });
}

std::int64_t PlayerDaysPlayedDXL::LastKnownLoginTimestamp() const {
  if (dxlManager != nullptr) {
    // The document wins over the device copy, which serves only while the document has no readable
    // date.
    if (auto held = CustomNumber(dxlManager->currentDocument, kLastKnownKey)) return *held;
  }
  return QFPlayerPrefs::GetPref(kLastKnownKey, 0);
}

int PlayerDaysPlayedDXL::GetDaysPlayed() {
  if (dxlManager == nullptr) return 0;
  return static_cast<int>(CustomNumber(dxlManager->currentDocument, kDaysKey).value_or(0));
}

void PlayerDaysPlayedDXL::SetDaysPlayed(int newDaysPlayed) {
  if (!platform::Application::IsDebugBuild()) return;
  PublishCustomData(kDaysKey, newDaysPlayed);
}

void PlayerDaysPlayedDXL::SetLastKnownLoginDate(std::int64_t dayStart) {
  lastKnownLoginDate = dayStart;
  PublishCustomData(kLastKnownKey, dayStart);
  QFPlayerPrefs::SetPref(kLastKnownKey, static_cast<int>(dayStart));
}

void PlayerDaysPlayedDXL::Check(const DXLDocument* document) {
  if (document == nullptr || !document->success) return;
  if (const std::int64_t last = LastKnownLoginTimestamp(); last != 0) lastKnownLoginDate = UtcDayStart(last);
  // Read before anything is published, so the event below can carry the previous count.
  const int old = GetDaysPlayed();
  int days = old;
  const std::int64_t loginTime = document->GetLastLoginDate();
  std::int64_t newDate = UtcDayStart(loginTime);
  if (useLocalTimeInsteadOfServerTime && platform::Application::IsDebugBuild()) newDate = UtcDayStart(platform::Clock::UnixNow());
  if (loginTime == 0 || !lastKnownLoginDate) {
    // With no earlier date to compare, an existing count is kept: 7 stays 7 and only the date is
    // recorded, while 0 becomes 1.
    if (days == 0) days = 1;
    // Recording the day is what stops a second document with the same login day from counting
    // again.
    SetLastKnownLoginDate(newDate);
  } else if (*lastKnownLoginDate != newDate) {
    // With 86400 held and a login at 180000, the new day is 172800, so a count of 4 becomes 5.
    ++days;
    SetLastKnownLoginDate(newDate);
  }
  if (days <= old && loginTime != 0) return;
  PublishCustomData(kDaysKey, days);
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::DaysPlayedIncreased>(days, old));
}

}  // namespace Quenfold
