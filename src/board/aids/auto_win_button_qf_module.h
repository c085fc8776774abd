#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Switches auto-win on BoardV2 boards on, and says whether the player's own setting decides.
class AutoWinButtonQFModule : public QFModule {
 public:
  QFModuleProperty has_auto_win_toggle_setting{this, "has_auto_win_toggle_setting", "false"};
};

}  // namespace Quenfold
