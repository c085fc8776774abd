#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "economy/currency.h"

namespace Quenfold {

class DashboardEvent;
class LocalDashboardEventsManager;
class ServerDashboardEventsManager;
namespace DashboardEvents {
class DashboardEventsScreenFlow;
}

// The live events' module: the settings of the list requests, the bundles this build handles,
// each challenge bundle's reward, and the start-up that makes the events manager. Development
// builds add debug commands that run a local event.
class DashboardEventsManagerQFModule : public QFModule {
 public:
  DashboardEventsManagerQFModule();
  ~DashboardEventsManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;
  std::vector<ModuleClass> GetDependencies() const override;
  std::vector<ModuleClass> GetOptionalDependencies() const override;

  ServerDashboardEventsManager* GetDashboardEventsManager() const { return dashboardEventsManager.get(); }

  // The bundle is one item of the comma list (exactly, blanks included).
  bool IsSuportedEvent(std::string_view bundle) const;
  bool EventHasAction(std::string_view bundle) const;
  // The bundle's reward, -1 for a bundle without one.
  int GetRewardForEvent(std::string_view bundle) const;
  int GetRewardForEvent(const DashboardEvent& event) const;
  // Raises NotImplementedException for a bundle without a reward.
  CurrencyName GetRewardTypeForEvent(std::string_view bundle) const;
  CurrencyName GetRewardTypeForEvent(const DashboardEvent& event) const;

  QFModuleProperty events_manager_version{this, "events_manager_version", 1};
  QFModuleProperty events_time_out_duration{this, "events_time_out_duration", 30000};
  QFModuleProperty minutes_retry_after_fail{this, "minutes_retry_after_fail", 3};
  QFModuleProperty request_at_init{this, "request_at_init", true};
  QFModuleProperty splash_screen_wait_duration{this, "splash_screen_wait_duration", 6.0f};
  QFModuleProperty send_local_notifications{this, "send_local_notifications", true};
  QFModuleProperty use_custom_screen_flow{this, "use_custom_screen_flow", false};
  // A running special sale may show its alert badge.
  QFModuleProperty show_alert_icon{this, "show_alert_icon", false};
  // How many of a daily board's top players the "make_your_fame" event promotes.
  QFModuleProperty make_your_fame_top_players{this, "make_your_fame_top_players", 5};
  QFModuleProperty supported_events{
      this, "supported_events",
      "mighty_multiplier,special_sale,special_sale_limited,magic_almighty,make_your_fame,the_elevator,multiboost,"
      "winter_holidays,zenith_orlun,speed_climber,win_streak,basement_1_flash,basement_1_quick,basement_1_regular,"
      "basement_1_slow"};
  QFModuleProperty events_with_action_button{
      this, "events_with_action_button",
      "special_sale,special_sale_limited,basement_1_flash,basement_1_quick,basement_1_regular,basement_1_slow"};
  QFModuleProperty zenith_orlun_magic_reward{this, "zenith_orlun_magic_reward", 3};
  QFModuleProperty winter_holidays_chance_default{this, "winter_holidays_chance_default", 20};
  QFModuleProperty winter_holidays_chance_max{this, "winter_holidays_chance_max", 100};
  QFModuleProperty winter_holidays_chance_increment{this, "winter_holidays_chance_increment", 1};
  QFModuleProperty speed_climber_rounds_to_win{this, "speed_climber_rounds_to_win", 5};
  QFModuleProperty speed_climber_minutes_left{this, "speed_climber_minutes_left", 10};
  QFModuleProperty speed_climber_magic_reward{this, "speed_climber_reward_amount", 1};
  QFModuleProperty speed_climber_time_penalty{this, "speed_climber_time_penalty", 2};
  QFModuleProperty win_streak_rounds_to_win{this, "win_streak_rounds_to_win", 10};
  // Shares its key with the rounds to win: one override sets both.
  QFModuleProperty win_streak_rounds_to_win_increment{this, "win_streak_rounds_to_win", 5};
  QFModuleProperty win_streak_reward{this, "win_streak_reward", 1};
  QFModuleProperty xpromo_rounds_to_win_crv_to_orl{this, "the_orlun_rounds_to_win", 20};
  QFModuleProperty xpromo_reward_crv_to_orl{this, "the_orlun_reward", 10};
  QFModuleProperty xpromo_rounds_to_win_orl_to_crv{this, "xpromo_rounds_to_win_orl_to_crv", 20};
  QFModuleProperty xpromo_reward_orl_to_crv{this, "xpromo_reward_orl_to_crv", 10};
  QFModuleProperty the_treasure_hunt_reward{this, "the_treasure_hunt_reward", 1};
  QFModuleProperty the_treasure_hunt_base_objective{this, "the_treasure_hunt_base_objective", 10};
  // How high a played treasure-hunt card's face rises above the board's middle.
  QFModuleProperty the_treasure_hunt_card_position{this, "the_treasure_hunt_card_position", 118};

  std::unique_ptr<ServerDashboardEventsManager> dashboardEventsManager;

 private:
  void AddDebugCommands();
  // The debug menu's local event of that bundle, dated so that it is in that status (a
  // DashboardEvent::Status) now, with its countdown; the first one asked in a run stays.
  void RunSampleEvent(const std::string& bundle, int status, bool completed);

  std::unique_ptr<LocalDashboardEventsManager> localManager_;
  std::unique_ptr<DashboardEvents::DashboardEventsScreenFlow> screenFlow_;
  bool debugCommandsAdded_ = false;
  bool debugPopupShown_ = false;
};

}  // namespace Quenfold
