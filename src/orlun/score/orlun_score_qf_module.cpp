#include "orlun/score/orlun_score_qf_module.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/modules/module_registry.h"
#include "core/util/logger.h"
#include "orlun/score/orlun_points.h"

namespace Quenfold {

namespace {

const ModuleRegistration<OrlunScoreQFModule> orlunScoreQfModuleRegistration;

// A remote divider of 0 or below is a configuration fault: it must not stop the run, so the
// value is left as it was (divided by 1).
float SafeDivider(float divider, const char* name) {
  if (divider > 0.0f) return divider;
  Logger::Error(std::string("Orlun score divider ") + name + " is not positive; using 1");
  return 1.0f;
}

// Multipliers and floors near the largest int stop there instead of overflowing; the ones a
// climb reaches are unchanged.
int Clamped(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int OrlunScoreQFModule::GetRelativeMultiplier(int orlunLevel, int scoreMultiplierAfterReset) const {
  return Clamped(static_cast<std::int64_t>(scoreMultiplierAfterReset) +
                 static_cast<std::int64_t>(rounds_multiplier.AsInt()) * (orlunLevel / 3 + 1));
}

int OrlunScoreQFModule::GetMultiplierAfterWin(int newOrlunLevel, int currentMultiplier, bool multiplierEventActive) const {
  const int d = multiplierEventActive ? multiplier_event_divider.AsInt() : multiplier_divider.AsInt();
  if (d == 0) return currentMultiplier;
  // -1 divides every floor (and the remainder by it would overflow for the lowest int).
  if (d != -1 && newOrlunLevel % d != 0) return currentMultiplier;
  return OrlunPoints::ToInt(static_cast<double>(currentMultiplier) + 1.0, "multiplier after a win");
}

int OrlunScoreQFModule::GetMultiplierAfterReset(int currentMultiplier) const {
  const float divider = SafeDivider(score_multiplier_start_divider.AsFloat(), "score_multiplier_start_divider");
  // A tiny divider sends the quotient past any int.
  const int m =
      OrlunPoints::ToInt(std::floor(static_cast<float>(currentMultiplier) / divider), "multiplier after a reset");
  return m > 1 ? m : 1;
}

std::int64_t OrlunScoreQFModule::GetScoreAfterReset(std::int64_t /*currentScore*/) const { return 0; }

std::int64_t OrlunScoreQFModule::GetScoreAfterHOFReset(std::int64_t currentScore) const {
  const double divider = SafeDivider(static_cast<float>(reset_score_divider.AsInt()), "reset_score_divider");
  return OrlunPoints::ToInt64(static_cast<double>(currentScore) / divider, "score after a hall-of-fame reset");
}

int OrlunScoreQFModule::GetFloorAfterReset(int currentFloor) const {
  const float divider = SafeDivider(static_cast<float>(reset_floor_divider.AsInt()), "reset_floor_divider");
  const int m = OrlunPoints::ToInt(std::floor(static_cast<float>(currentFloor) / divider), "floor after a reset");
  return m > 1 ? m : 1;
}

}  // namespace Quenfold
