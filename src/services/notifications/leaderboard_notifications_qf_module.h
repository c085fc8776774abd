#pragma once

#include <vector>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold::Notifications {

// The leaderboard-reset reminder's settings; its manager is a scene component.
class LeaderboardNotificationsQFModule : public QFModule {
 public:
  std::vector<ModuleClass> GetDependencies() const override;

  // Move the reminder to one of the player's usual login hours.
  QFModuleProperty use_last_login_times{this, "use_last_login_times", true};
};

}  // namespace Quenfold::Notifications
