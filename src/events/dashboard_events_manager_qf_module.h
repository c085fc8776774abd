#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Stand-in: the dashboard events' module, with the one setting the board reads; the dashboard events
// grow it and register it.
class DashboardEventsManagerQFModule : public QFModule {
 public:
  // How high a played treasure-hunt card's face rises above the board's middle.
  QFModuleProperty the_treasure_hunt_card_position{this, "the_treasure_hunt_card_position", "118"};
};

}  // namespace Quenfold
