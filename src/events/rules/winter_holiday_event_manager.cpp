/*
 * Keeps one skin chance in player prefs, raises it at won rounds and returns it to "not set" when
 * the event ends or another one takes its place. The first read after that stores the module's
 * default. Changes to the chance go through SetChance, which applies the cap. The slug saved at
 * round ends and pauses is what AddListeners compares with the active event to notice a new one.
 */
#include "events/rules/winter_holiday_event_manager.h"

#include <algorithm>

#include "core/bus/application_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"

namespace Quenfold::DashboardEvents {

namespace {
[[maybe_unused]] const bool winterHolidayRulesRegistered = [] {
  WinterHolidayEventManager::Register();
  return true;
}();
}  // namespace

void WinterHolidayEventManager::Register() {
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, MakeListening<WinterHolidayEventManager>);
}

void WinterHolidayEventManager::AddListeners() {
  if (!StartListening([this] { Reset(); })) return;
  Listen<GameChannel::BeforeStopGame>([this](GameChannel::BeforeStopGame& e) {
    if (IsWinterHolidayActive()) StoreActiveSlug();
    if (e.gameResult != nullptr && e.gameResult->IsAnyWin()) {
      const int increment = module != nullptr ? module->winter_holidays_chance_increment.AsInt() : 0;
      // The getter turns "not set" into the default first, so with a default of 10 and an
      // increment of 5 the first win stores 15.
      SetChance(GetAlternateOrlunItemsSkinChance() + increment);
    }
  });
  Listen<DashboardEventsChannel::EventStatusChanged>([this](DashboardEventsChannel::EventStatusChanged&) {
    if (!IsWinterHolidayActive()) Reset();
  });
  Listen<ApplicationChannel::ApplicationPaused>([this](ApplicationChannel::ApplicationPaused&) { StoreActiveSlug(); });
  // A new event starts from no chance.
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // A missing slug reads as an empty string, so an active event with a slug also resets the chance
  // when none was stored before.
  if (active != nullptr && active->slug != QFPlayerPrefs::GetPref(winterHolidaySlugKey, "")) Reset();
}

void WinterHolidayEventManager::RemoveListeners() {
  // The registry drops these rules while it hears the change that ends the event, before they
  // hear it: the chance starts again here.
  if (listenersAdded && !IsWinterHolidayActive()) Reset();
  // Cleared only after the check above, which has to know whether these rules were still
  // listening.
  listenersAdded = false;
  DashboardEventInternalManagerBase::RemoveListeners();
}

int WinterHolidayEventManager::GetRequiredProgress() {
  return module != nullptr ? module->winter_holidays_chance_max.AsInt() : 0;
}

bool WinterHolidayEventManager::IsWinterHolidayActive() const {
  return eventsManager != nullptr && eventsManager->IsEventActive(kFunctionalityBundle);
}

int WinterHolidayEventManager::GetAlternateOrlunItemsSkinChance() {
  const int stored = QFPlayerPrefs::GetPref(winterHolidaySkinChanceKey, kChanceNotSet);
  // A missing pref and a stored -1 look the same here, so Reset can mark the chance as unset
  // without deleting the pref.
  if (stored != kChanceNotSet) return stored;
  const int chance = module != nullptr ? module->winter_holidays_chance_default.AsInt() : 0;
  SetChance(chance);
  return chance;
}

void WinterHolidayEventManager::DebugResetAll() {
  // Forgetting the slug makes the running event look new the next time AddListeners compares it.
  QFPlayerPrefs::SetPref(winterHolidaySlugKey, "");
  Reset();
}

void WinterHolidayEventManager::DebugSetComplete() { SetChance(GetRequiredProgress()); }

void WinterHolidayEventManager::SetChance(int chance) {
  // With a maximum of 50, a chance of 48 raised by 5 is stored as 50 rather than 53. Without a
  // module there is no cap.
  if (module != nullptr) chance = std::min(chance, module->winter_holidays_chance_max.AsInt());
  QFPlayerPrefs::SetPref(winterHolidaySkinChanceKey, chance);
}

void WinterHolidayEventManager::StoreActiveSlug() {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // With no active event the last slug stays stored, ready to be compared with the next event.
  if (active != nullptr) QFPlayerPrefs::SetPref(winterHolidaySlugKey, active->slug);
}

}  // namespace Quenfold::DashboardEvents
