#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/qf_model.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The computer opponents' settings: their level rules, move timings, magic and in-round dynamic
// level, and the difficulty model it makes at start-up.
class AutoOpponentQFModule : public QFModule {
 public:
  QFModuleProperty player_realtime_modifiers{this, "player_realtime_modifiers", "default"};
  QFModuleProperty default_level{this, "default_level", 17};
  QFModuleProperty min_level{this, "min_level", 1};
  QFModuleProperty max_level{this, "max_level", 50};
  QFModuleProperty win_modifier{this, "win_modifier", 1};
  QFModuleProperty win_4k_modifier{this, "win_4k_modifier", 1};
  QFModuleProperty lose_modifier{this, "lose_modifier", -2};
  QFModuleProperty lose_4k_modifier{this, "lose_4k_modifier", -2};
  QFModuleProperty use_magic_modifier{this, "use_magic_modifier", -7};
  QFModuleProperty lose_modifier_divide_by{this, "lose_modifier_divide_by", 1};
  QFModuleProperty hint_strategy_default_params{this, "hint_strategy_default_params", "default_mobile"};
  QFModuleProperty hint_strategy_level_timings{this, "hint_strategy_level_timings", "default_mobile"};
  QFModuleProperty hint_strategy_magic_quantity{this, "hint_strategy_magic_quantity", 2};
  QFModuleProperty hint_strategy_magic_operations{this, "hint_strategy_magic_operations", 50};
  QFModuleProperty hint_strategy_chance_score{this, "hint_strategy_chance_score", "default_mobile"};
  QFModuleProperty min_level_per_paying_status{this, "min_level_per_paying_status", false};
  QFModuleProperty min_level_non_payer{this, "min_level_non_payer", 1};
  QFModuleProperty min_level_regular{this, "min_level_regular", 1};
  QFModuleProperty min_level_dolphin{this, "min_level_dolphin", 1};
  QFModuleProperty min_level_whale{this, "min_level_whale", 1};
  QFModuleProperty dynamic_level_magic_based_enabled{this, "dynamic_level_magic_based_enabled", false};
  QFModuleProperty dynamic_level_magic_based_min_value{this, "dynamic_level_magic_based_min_value", 3};
  QFModuleProperty dynamic_level_magic_based_level_increase{this, "dynamic_level_magic_based_level_increase", 15};
  QFModuleProperty dynamic_ai_level{this, "dynamic_ai_level", false};
  QFModuleProperty ai_level_buff{this, "ai_level_buff", 8};
  QFModuleProperty lead_for_buff{this, "lead_for_buff", 12};
  QFModuleProperty lead_for_remove_buff{this, "lead_for_remove_buff", 0};
  QFModuleProperty ai_level_debuff{this, "ai_level_debuff", -8};
  QFModuleProperty lead_for_debuff{this, "lead_for_debuff", 12};
  QFModuleProperty lead_for_remove_debuff{this, "lead_for_remove_debuff", 0};
  QFModuleProperty ai_level_modifier_round_1{this, "ai_level_modifier_round_1", -3};
  QFModuleProperty ai_level_modifier_round_2{this, "ai_level_modifier_round_2", 3};
  QFModuleProperty ai_level_modifier_round_3{this, "ai_level_modifier_round_3", 12};
  QFModuleProperty keep_multiplier_modifier{this, "keep_multiplier_modifier", 0};

  using ModelFactory = std::function<std::unique_ptr<QFModel>()>;
  // The difficulty models by their player_realtime_modifiers name; each registers itself.
  static void RegisterRealtimeModifiers(const std::string& name, ModelFactory factory);

  static constexpr const char* kDefaultRealtimeModifiers = "default";
  static constexpr const char* kInstantRetiredError = "instant realtime modifiers no longer supported!";
  static constexpr const char* kUnknownTypeError = "Unknown PlayerRealtimeModifiers type";

  // When enabled, makes the difficulty model named by player_realtime_modifiers. "instant" (retired)
  // or a name nobody registered logs its error and makes the "default" model, so rounds keep a
  // difficulty model; the module reports loaded either way.
  void AtStartApp() override;

  std::unique_ptr<QFModel> realtimeModifiers;
};

}  // namespace Quenfold
