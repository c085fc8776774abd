#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold::Notifications {

// The delays of the general reminders; the boot scene's notifications manager reads them.
class LocalNotificationsQFModule : public QFModule {
 public:
  QFModuleProperty after_cooldown_minutes{this, "after_cooldown_minutes", 15};
  QFModuleProperty after_ftue_minutes{this, "after_ftue_minutes", 1440};
  QFModuleProperty after_free_magic_minutes{this, "after_free_magic_minutes", 1500};
};

}  // namespace Quenfold::Notifications
