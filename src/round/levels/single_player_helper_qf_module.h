#pragma once

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The single-player helper's settings; the helper runs only when the module is in the build and enabled.
class SinglePlayerHelperQFModule : public QFModule {
 public:
  QFModuleProperty use_magic{this, "use_magic", false};
  QFModuleProperty magic_count{this, "magic_count", 3};
  QFModuleProperty magic_use_operations{this, "magic_use_operations", 50};
  QFModuleProperty max_operation_count{this, "max_operation_count", 100};
  // -1: the player's level gives the helper's chances.
  QFModuleProperty fixed_ai_level{this, "fixed_ai_level", -1};
  QFModuleProperty level_chance{this, "level_chance", "default_mobile"};
  QFModuleProperty extra_magic_level_chance{this, "extra_magic_level_chance", "100, 50"};
  QFModuleProperty extra_magic_operations{this, "extra_magic_operations", "0"};
  QFModuleProperty reset_deck_at_end{this, "reset_deck_at_end", false};
  QFModuleProperty player_level_modifier{this, "player_level_modifier", 1};
  QFModuleProperty puzzle_modifier_enabled{this, "puzzle_modifier_enabled", false};
};

}  // namespace Quenfold
