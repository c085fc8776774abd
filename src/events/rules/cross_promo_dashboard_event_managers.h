#pragma once

#include <string>

#include "events/rules/cross_promo_dashboard_event_manager_base.h"

namespace Quenfold::DashboardEvents {

// The challenge that leads from the sibling game into this one; its link opens this game.
class CrossPromoDashboardEventManagerCRV final : public CrossPromoDashboardEventManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "xpromo_challenge_crv_orl";
  // Settings of the build, pointing nowhere real.
  static constexpr const char* kPackageId = "com.example.quenfold.orlun";
  static constexpr const char* kIosStoreId = "0000000001";
  static constexpr const char* kStoreLink = "https://store.example.invalid/apps/orlun";

  // Its maker under its bundle in the events manager's registry (done at start-up).
  static void Register();

  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetRequiredProgress() override;
  int GetRewardAmount() override;
  std::string GetCrossPromoEventWinsKey() override { return "theOrlunEventWinsKey"; }
  std::string GetCrossPromoEventSlugKey() override { return "theOrlunEventSlugKey"; }
  std::string GetTransitionToEventKey() override { return "theOrlunToEventTransitionKey"; }
  std::string GetTransitionFromEventKey() override { return "theOrlunFromEventTransitionKey"; }
  std::string GetPreTransitionFromEventKey() override { return "theOrlunFromEventPreTransitionKey"; }
  void OpenApp(Placement placement) override;
};

// The challenge that leads from this game to the sibling game; its link opens the sibling.
class CrossPromoDashboardEventManagerORL final : public CrossPromoDashboardEventManagerBase {
 public:
  static constexpr const char* kFunctionalityBundle = "xpromo_challenge_orl_crv";
  static constexpr const char* kPackageId = "com.example.quenfold.cravel";
  static constexpr const char* kIosStoreId = "0000000002";
  static constexpr const char* kStoreLink = "https://store.example.invalid/apps/cravel";

  static void Register();

  std::string GetManagerEventBundle() override { return kFunctionalityBundle; }
  int GetRequiredProgress() override;
  int GetRewardAmount() override;
  std::string GetCrossPromoEventWinsKey() override { return "theCravelEventWinsKey"; }
  std::string GetCrossPromoEventSlugKey() override { return "theCravelEventSlugKey"; }
  std::string GetTransitionToEventKey() override { return "theCravelToEventTransitionKey"; }
  std::string GetTransitionFromEventKey() override { return "theCravelFromEventTransitionKey"; }
  std::string GetPreTransitionFromEventKey() override { return "theCravelFromEventPreTransitionKey"; }
  void OpenApp(Placement placement) override;
};

}  // namespace Quenfold::DashboardEvents
