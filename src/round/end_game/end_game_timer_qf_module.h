#pragma once

#include <cstdint>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

// The lengths of the end-of-round countdown that starts when a player of a multi-player round can
// no longer move: the whole countdown and its short first phase.
class EndGameTimerQFModule : public QFModule {
 public:
  static constexpr const char* kBadSettingsError = "end game timer settings are not valid, using default values!";

  QFModuleProperty end_game_timer_duration{this, "end_game_timer_duration", 180};
  QFModuleProperty end_game_soon{this, "end_game_soon", true};
  QFModuleProperty end_game_soon_duration{this, "end_game_soon_duration", 20};
  QFModuleProperty end_game_soon_random_duration{this, "end_game_soon_random_duration", false};
  QFModuleProperty end_game_soon_random_duration_min{this, "end_game_soon_random_duration_min", 5};
  QFModuleProperty end_game_soon_random_duration_max{this, "end_game_soon_random_duration_max", 15};

  // The checked values: a countdown of 0 or less, a first phase longer than the countdown or a
  // random range without room (minimum at or above maximum) gives the defaults, with an error logged.
  struct Lengths {
    std::int32_t duration;
    bool soon;
    std::int32_t soonDuration;
    bool soonRandom;
    std::int32_t soonRandomMin;
    std::int32_t soonRandomMax;
  };
  Lengths Read() const;
  // The first phase of a new countdown: fixed, or drawn from [min, max).
  std::int32_t DrawFirstPhase() const;
};

}  // namespace Quenfold
