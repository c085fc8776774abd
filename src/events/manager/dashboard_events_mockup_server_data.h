#pragma once

#include <memory>

#include "events/manager/server_dashboard_events_manager.h"

namespace Quenfold::DashboardEvents::Testing {

// Sample events the debug menu's reward commands use, and a switch that puts the sample list in
// place of the server's in development builds. Nothing sets the switch but code under test.
class DashboardEventsMockupServerData {
 public:
  static bool overrideServerData;

  // The switch as this build honours it: release builds clear it before each use.
  static bool UseMockupServerData();

  static DashboardEventList GetMockupServerEvents() { return {}; }

  static std::unique_ptr<DashboardEvent> MightyMultiplierEvent();
  static std::unique_ptr<DashboardEvent> MagicAlmightyEvent();
  static std::unique_ptr<DashboardEvent> TheElevatorEvent();
  static std::unique_ptr<DashboardEvent> MakeYourFameEvent();
  static std::unique_ptr<DashboardEvent> SpecialSaleEvent();
  static std::unique_ptr<DashboardEvent> SpecialSaleLimitedEvent();
  static std::unique_ptr<DashboardEvent> ZenithOrlunEvent();
  static std::unique_ptr<DashboardEvent> MultiboostEvent();
  static std::unique_ptr<DashboardEvent> WinterHolidaysEvent();
  static std::unique_ptr<DashboardEvent> SpeedClimberEvent();
  static std::unique_ptr<DashboardEvent> WinStreakEvent();
  static std::unique_ptr<DashboardEvent> BasementEvent();
  static std::unique_ptr<DashboardEvent> BasementWithScrapsEvent();
  static std::unique_ptr<DashboardEvent> TrickOrTreat();
  static std::unique_ptr<DashboardEvent> DetectiveMagic();
  static std::unique_ptr<DashboardEvent> TheTreasureHunt();
  static std::unique_ptr<DashboardEvent> TheOrlun();
  static std::unique_ptr<DashboardEvent> TheCravel();
};

}  // namespace Quenfold::DashboardEvents::Testing
