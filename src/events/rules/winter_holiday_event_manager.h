#pragma once

#include <string>

#include "events/rules/listening_event_rules.h"

namespace Quenfold::DashboardEvents {

// The winter holidays' rules: the chance, in percent, that the Orlun items wear their winter
// skin grows with every won round of the running event, up to a cap, and starts again with a new
// event, when the event stops running and at an identity switch.
class WinterHolidayEventManager : public ListeningEventRules {
 public:
  static constexpr const char* kFunctionalityBundle = "winter_holidays";
  static constexpr const char* winterHolidaySlugKey = "winterHolidaySlugKey";
  static constexpr const char* winterHolidaySkinChanceKey = "winterHolidaySkinChanceKey";
  static constexpr int kChanceNotSet = -1;

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();

  void AddListeners() override;
  void RemoveListeners() override;
  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetCurrentProgress() override { return GetAlternateOrlunItemsSkinChance(); }
  int GetRequiredProgress() override;

  bool IsWinterHolidayActive() const;
  // The stored chance; the module's default, stored, when none is.
  int GetAlternateOrlunItemsSkinChance();
  void Reset() { SetChance(kChanceNotSet); }
  void DebugResetAll();
  void DebugSetComplete();

 private:
  // Capped by the module's maximum, so "not set" stays so.
  void SetChance(int chance);
  void StoreActiveSlug();
};

}  // namespace Quenfold::DashboardEvents
