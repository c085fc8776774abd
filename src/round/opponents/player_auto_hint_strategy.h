#pragma once

#include <cstdint>
#include <vector>

#include "round/i_player_auto_controller.h"
#include "round/opponents/base_hint_strategy.h"
#include "round/player_auto_hint_strategy_options.h"

namespace Quenfold {

class QFRandom;

// The single-player helper's head: plays up to a number of operations of hints on the user's
// board before the round, all in one call, using magic by chance.
class PlayerAutoHintStrategy : public BaseHintStrategy, public IPlayerAutoControllerStrategy {
 public:
  PlayerAutoHintStrategy(IPlayerAutoController* playerAutoController, HintPowerUp::HintStrategy* hintStrategy,
                         const PlayerAutoHintStrategyOptions& options);
  ~PlayerAutoHintStrategy() override;

  // Plays everything before returning.
  void Start() override { Run(maxOperationCount); }
  void Stop() override;
  void Pause() override;
  void Resume() override;
  virtual void DoExtraActionsBefreDeckReset() {}
  virtual void DoExtraActionsAfterDeckReset() {}

  void Run(std::int32_t moveCount);
  // False when the helper should stop.
  bool DoNextHintMove();
  // Raise when the options hold no chance for the operation or the extra use.
  MagicUsage GetPlayerMagicUsage(std::int32_t moveCount, bool ignoreChances, QFRandom* random) const;
  MagicUsage GetPlayerExtraMagicUsage(std::int32_t extraMagicMoveCount, bool ignoreChances, QFRandom* random) const;

  bool useMagic = false;
  std::int32_t maxOperationCount = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> aiLevelMagicChance;
  std::int32_t fixedAiLevel = -1;
  std::int32_t extraMagicOperationCount = 0;
  std::vector<std::int32_t> extraMagicAiLevelChances;
  bool resetDeckAtEnd = false;
  std::int32_t randomSeed = 0;

 private:
  MagicUsage Roll(std::int32_t base, QFRandom* random, const std::string& allowed, const std::string& refused) const;
  void UseMagic(const MagicUsage& usage);

  IPlayerAutoController::CardList oneCard_;
};

// Puts a few cards back into the draw pile after the helper's deck reset, as a puzzle.
class PlayerAutoHintStrategyExtraMoves : public PlayerAutoHintStrategy {
 public:
  static constexpr const char* kNoSuitOrder =
      "The suit order of the foundations is unknown: assign it on the game screen or when the board model is made";

  using PlayerAutoHintStrategy::PlayerAutoHintStrategy;
  void DoExtraActionsAfterDeckReset() override;
};

}  // namespace Quenfold
