#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// When the plain tournament game shows the user falling behind: the opponent's lead that counts,
// and the shortest time between two red glows.
class BeingBehindQFModule : public QFModule {
 public:
  QFModuleProperty advance_points{this, "advance_points", 6};
  QFModuleProperty glow_cooldown_seconds{this, "glow_cooldown_seconds", 5};
};

}  // namespace Quenfold
