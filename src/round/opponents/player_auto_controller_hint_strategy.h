#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/frame/routine.h"
#include "round/i_player_auto_controller.h"
#include "round/opponents/base_hint_strategy.h"
#include "round/player_auto_hint_strategy_options.h"

namespace Quenfold {

class UserManager;

// The computer opponent's head: a routine in game time that asks the classic hint engine for a
// move, waits human-like delays taken from the opponent's level, and has the controller play it.
// Magic is tried every few operations, by a chance that grows with the user's lead.
class PlayerAutoControllerHintStrategy : public BaseHintStrategy, public IPlayerAutoControllerStrategy {
 public:
  static constexpr const char* kMissingTimings = "minMaxTimings must contain min and max value for random hint";
  // A controller that never calls back must not hold the opponent forever.
  static constexpr float kCallbackTimeoutSeconds = 5.0f;

  PlayerAutoControllerHintStrategy(IPlayerAutoController* playerAutoController, std::map<std::string, float> minMaxTimings,
                                   HintPowerUp::HintStrategy* hintStrategy, std::int32_t magicCount,
                                   PlayerAILevelHelper::ScoreChances chancesForMagic, std::int32_t operationsCount);
  ~PlayerAutoControllerHintStrategy() override;

  void Start() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;

  MagicUsage GetPlayerMagicUsage(bool ignoreChances) const;
  // A uniform delay between "min_move" and "max_move".
  float MoveDelay() const;

  PlayerAutoControllerStrategyState state = PlayerAutoControllerStrategyState::Stopped;
  std::map<std::string, float> minMaxTimings;
  UserManager* userManager = nullptr;
  bool isDoneWithCurrentCallback = false;
  std::function<void()> WaitCallback;

 private:
  platform::Routine Play();
  platform::Routine Exit(bool withStuck);
  platform::Routine WaitForController();
  float Timing(const char* name) const { return minMaxTimings.at(name); }
  float Now() const;
  void WrongState(const char* what) const;

  // Refilled for every card move.
  IPlayerAutoController::CardList oneCard_;
  // The play loop of the last start: a start soon after a stop must not leave the old loop
  // playing beside the new one.
  platform::RoutineId playRoutine_ = 0;
};

}  // namespace Quenfold
