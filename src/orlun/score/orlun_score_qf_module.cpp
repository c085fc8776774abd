#include "orlun/score/orlun_score_qf_module.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/modules/module_registry.h"
#include "core/util/logger.h"

namespace Quenfold {

namespace {

const ModuleRegistration<OrlunScoreQFModule> registration;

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

// A quotient in single precision as a whole number; a float past the int range is cut to it.
int FloorToInt(float value) {
  const float floored = std::floor(value);
  if (!(floored < 2147483648.0f)) return std::numeric_limits<int>::max();
  if (floored < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(floored);
}

}  // namespace

int OrlunScoreQFModule::GetRelativeMultiplier(int orlunLevel, int scoreMultiplierAfterReset) const {
  return Clamped(static_cast<std::int64_t>(scoreMultiplierAfterReset) +
                 static_cast<std::int64_t>(rounds_multiplier.AsInt()) * (orlunLevel / 3 + 1));
}

int OrlunScoreQFModule::GetMultiplierAfterWin(int newOrlunLevel, int currentMultiplier, bool multiplierEventActive) const {
  const int d = multiplierEventActive ? multiplier_event_divider.AsInt() : multiplier_divider.AsInt();
  if (d == 0) return currentMultiplier;
  return newOrlunLevel % d == 0 ? Clamped(static_cast<std::int64_t>(currentMultiplier) + 1) : currentMultiplier;
}

int OrlunScoreQFModule::GetMultiplierAfterReset(int currentMultiplier) const {
  const float divider = SafeDivider(score_multiplier_start_divider.AsFloat(), "score_multiplier_start_divider");
  const int m = FloorToInt(static_cast<float>(currentMultiplier) / divider);
  return m > 1 ? m : 1;
}

std::int64_t OrlunScoreQFModule::GetScoreAfterReset(std::int64_t /*currentScore*/) const { return 0; }

std::int64_t OrlunScoreQFModule::GetScoreAfterHOFReset(std::int64_t currentScore) const {
  const double divider = SafeDivider(static_cast<float>(reset_score_divider.AsInt()), "reset_score_divider");
  return static_cast<std::int64_t>(std::floor(static_cast<double>(currentScore) / divider));
}

int OrlunScoreQFModule::GetFloorAfterReset(int currentFloor) const {
  const float divider = SafeDivider(static_cast<float>(reset_floor_divider.AsInt()), "reset_floor_divider");
  const int m = FloorToInt(static_cast<float>(currentFloor) / divider);
  return m > 1 ? m : 1;
}

}  // namespace Quenfold
