#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// Switches the magnet of the head-to-head board; it runs only when both switches are on.
class MagnetQFModule : public QFModule {
 public:
  QFModuleProperty has_magnet_setting{this, "has_magnet_setting", "false"};
};

}  // namespace Quenfold
