#pragma once

#include <memory>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class LocalDashboardEventsManager;

// Stand-in: the dashboard events' module, with the settings the board and the alert badge read;
// the dashboard events grow it. Development builds add debug commands that run a local event.
class DashboardEventsManagerQFModule : public QFModule {
 public:
  DashboardEventsManagerQFModule();
  ~DashboardEventsManagerQFModule() override;

  void AtStartApp() override;
  void AtCloseApp() override;

  // How high a played treasure-hunt card's face rises above the board's middle.
  QFModuleProperty the_treasure_hunt_card_position{this, "the_treasure_hunt_card_position", "118"};
  // A running special sale may show its alert badge.
  QFModuleProperty show_alert_icon{this, "show_alert_icon", true};
  // How many of a daily board's top players the "make_your_fame" event promotes.
  QFModuleProperty make_your_fame_top_players{this, "make_your_fame_top_players", "5"};

 private:
  void AddDebugCommands();

  std::unique_ptr<LocalDashboardEventsManager> localManager_;
  bool debugCommandsAdded_ = false;
  bool debugPopupShown_ = false;
};

}  // namespace Quenfold
