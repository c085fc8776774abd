#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basement/basement_kinds.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "core/time/timestamp_qf_module.h"
#include "core/util/exceptions.h"
#include "economy/currency.h"

namespace Quenfold {

// The basement mode's settings: the tunable properties and the power table per event speed. Its
// inherited enabled flag takes part in whether the basement runs.
class BasementQFModule : public QFModule {
 public:
  using Speed = BasementEventType;

  std::vector<ModuleClass> GetDependencies() const override { return {ModuleClassOf<TimestampQFModule>()}; }

  // Makes the basement's managers (storage, tutorial, power, transitions) and keeps them for the
  // process. The layer that holds them installs the maker.
  void AtStartApp() override {
    if (makeManagers) managers = makeManagers(*this);
    ModuleLoaded(true);
  }
  static inline std::function<std::shared_ptr<void>(BasementQFModule&)> makeManagers;
  std::shared_ptr<void> managers;

  QFModuleProperty max_generator_parts{this, "max_generator_parts", 5};
  QFModuleProperty floor_drop_when_losing{this, "floor_drop_when_losing", 10};
  QFModuleProperty generator_part_reward_currency{this, "generator_part_reward_currency", "magic"};
  QFModuleProperty points_for_no_upgrade{this, "points_for_no_upgrade", 200};
  QFModuleProperty score_for_scrap{this, "score_for_scrap", 500};

  // Built in code, never tuned remotely.
  static const std::map<Speed, std::map<std::string, int>>& basementParameters() {
    static const std::map<Speed, std::map<std::string, int>> table = [] {
      // Columns: Flash, Quick, Regular, Slow.
      const std::pair<const char*, std::array<int, 4>> rows[] = {
          {"base_max_power", {100, 75, 50, 50}},       {"base_charger_power_bonus", {25, 20, 10, 10}},
          {"base_battery_power_bonus", {10, 8, 5, 4}}, {"lamp_upgrade", {125, 100, 50, 40}},
          {"charger_upgrade", {60, 45, 25, 20}},       {"battery_upgrade", {10, 7, 4, 3}},
          {"generator_part_reward", {1, 2, 3, 5}}};
      std::map<Speed, std::map<std::string, int>> built;
      for (const auto& [name, values] : rows) {
        for (int speed = 0; speed < 4; ++speed) built[static_cast<Speed>(speed)][name] = values[speed];
      }
      return built;
    }();
    return table;
  }
  static int Parameter(Speed speed, const std::string& name) { return basementParameters().at(speed).at(name); }

  // The speed of the run in progress; the run's storage installs it when it starts.
  static inline Speed (*runSpeed)() = nullptr;

  // The table values for the run's speed; valid only while the basement is active.
  int base_max_power() const { return RunParameter("base_max_power"); }
  int base_charger_power_bonus() const { return RunParameter("base_charger_power_bonus"); }
  int base_battery_power_bonus() const { return RunParameter("base_battery_power_bonus"); }
  int lamp_upgrade() const { return RunParameter("lamp_upgrade"); }
  int charger_upgrade() const { return RunParameter("charger_upgrade"); }
  int battery_upgrade() const { return RunParameter("battery_upgrade"); }
  int generator_part_reward() const { return RunParameter("generator_part_reward"); }

  CurrencyName GetGeneratorPartRewardCurrency() const {
    return CurrenciesHelper::GetCurrencyName(generator_part_reward_currency.AsString());
  }
  // Power taken by one penalty move on the floor: the triangular numbers plus 2 by band of five
  // floors, in single precision as the tuned values were computed.
  static int GetPowerLostWhenFlippingACard(int floor) {
    if (floor < 2) return 0;
    const float q = static_cast<float>(floor) / 5.0f;
    const float a = std::floor(q);
    const float b = std::floor(q + 1.0f);
    return static_cast<int>(std::floor(a * b * 0.5f)) + 2;
  }
  int GetScoreBonusForNoUpgrades(int roundBeforeLose) const { return roundBeforeLose * points_for_no_upgrade.AsInt(); }
  int GetScrapsFromScore(std::int64_t score) const {
    return static_cast<int>(std::floor(static_cast<float>(score) / score_for_scrap.AsFloat()));
  }

 private:
  int RunParameter(const std::string& name) const {
    if (runSpeed == nullptr) throw Exception("Wait for instance init!");
    return Parameter(runSpeed(), name);
  }
};

}  // namespace Quenfold
