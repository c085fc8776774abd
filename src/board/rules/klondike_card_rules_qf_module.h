#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The switches of the Klondike rules.
class KlondikeCardRulesQFModule : public QFModule {
 public:
  // Cards can't leave the foundations.
  QFModuleProperty one_way_foundations{this, "one_way_foundations", false};
  // At start-up, an un-overridden one_way_foundations takes the platform's default.
  QFModuleProperty has_default_value_for_platform{this, "has_default_value_for_platform", true};
  // With one-way foundations, a move to a foundation empties the undo history.
  QFModuleProperty owf_undo_disabled{this, "owf_undo_disabled", true};

  void AtStartApp() override;
  // One-way foundations are off by default on every platform.
  static bool GetDefaultValueBasedOnPlatform() { return false; }
};

}  // namespace Quenfold
