#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The made-up count of players online that the round start ribbon shows: its range, the local
// hours at which the night, day and evening bands start, and the spread of each reading.
class OnlineUsersQFModule : public QFModule {
 public:
  QFModuleProperty min_users{this, "min_users", 1300};
  QFModuleProperty max_users{this, "max_users", 2400};
  QFModuleProperty interval_1_start_hour{this, "interval_1", 0};
  QFModuleProperty interval_2_start_hour{this, "interval2", 9};
  QFModuleProperty interval_3_start_hour{this, "interval_3", 18};
  QFModuleProperty round_modifer{this, "round_modifier", 70};

  // Makes the manager on a scene object of its own; it switches itself off while the module is.
  void AtStartApp() override;
};

}  // namespace Quenfold
