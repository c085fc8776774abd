/*
 * Checks the countdown settings as one set, so that EndGameTimer gets either the configured
 * lengths or a complete fallback, and draws the first phase from the checked values.
 */
#include "round/end_game/end_game_timer_qf_module.h"

#include "core/modules/module_registry.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"

namespace Quenfold {

namespace {
const ModuleRegistration<EndGameTimerQFModule> endGameTimerQfModuleRegistration;
}

EndGameTimerQFModule::Lengths EndGameTimerQFModule::Read() const {
  Lengths read{end_game_timer_duration.AsInt(),           end_game_soon.AsBool(),
               end_game_soon_duration.AsInt(),            end_game_soon_random_duration.AsBool(),
               end_game_soon_random_duration_min.AsInt(), end_game_soon_random_duration_max.AsInt()};
  // The maximum itself is never drawn, hence the minus 1: with a range of 5 to 15 the longest draw
  // is 14, so a duration of 14 still passes.
  const bool valid = read.duration > 0 && read.soonDuration >= 0 && read.soonDuration <= read.duration &&
                     read.soonRandomMin >= 0 && read.soonRandomMin < read.soonRandomMax &&
                     read.soonRandomMax - 1 <= read.duration;
  if (valid) return read;
  // A countdown that cannot run would end rounds at once or never.
  Logger::Error(kBadSettingsError);
  // Only the lengths fall back; the two switches keep their configured values.
  return {180, read.soon, 20, read.soonRandom, 5, 15};
}

std::int32_t EndGameTimerQFModule::DrawFirstPhase() const {
  const Lengths lengths = Read();
  if (!lengths.soonRandom) return lengths.soonDuration;
  return platform::Random::Range(lengths.soonRandomMin, lengths.soonRandomMax);
}

}  // namespace Quenfold
