#pragma once

#include <cstdint>

#include "core/modules/qf_module.h"

namespace Quenfold {

// The server-tunable numbers of Orlun scoring and the formulas that use them; pure functions of
// their arguments and the current property values.
class OrlunScoreQFModule : public QFModule {
 public:
  OrlunScoreQFModule() = default;

  // multiplier + rounds_multiplier * (floor / 3 + 1): the one-time upgrade of old stored data.
  int GetRelativeMultiplier(int orlunLevel, int scoreMultiplierAfterReset) const;
  // +1 on floors that are multiples of the divider (the event divider while "mighty_multiplier" runs).
  int GetMultiplierAfterWin(int newOrlunLevel, int currentMultiplier, bool multiplierEventActive) const;
  int GetMultiplierAfterReset(int currentMultiplier) const;
  std::int64_t GetScoreAfterReset(std::int64_t currentScore) const;
  std::int64_t GetScoreAfterHOFReset(std::int64_t currentScore) const;
  int GetFloorAfterReset(int currentFloor) const;

  QFModuleProperty fundation_base_score{this, "fundation_base_score", 10};
  QFModuleProperty rounds_multiplier{this, "rounds_multiplier", 1};
  QFModuleProperty score_multiplier_start_divider{this, "score_multiplier_start_divider", 1};
  QFModuleProperty reset_floor_divider{this, "reset_floor_divider", 2};
  QFModuleProperty reset_score_divider{this, "reset_score_divider", 2};
  QFModuleProperty multiplier_divider{this, "multiplier_divider", 3};
  QFModuleProperty multiplier_event_divider{this, "multiplier_event_divider", 2};
};

}  // namespace Quenfold
