#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "round/player_auto_hint_strategy_options.h"

namespace Quenfold {
class QFRandom;
}

namespace Quenfold::BoardV2 {

class PlayerHelperController;
namespace Hint {
class Hint;
class HintStrategy;
}  // namespace Hint

// Gives the player a head start before the round: plays the hint strategy's proposals on the
// player's own board, spends magic at fixed points (by chance or by the deal's scenario), may turn
// the discard pile back at the end and may make the puzzle moves. Everything happens in Start().
class PlayerHelper : public SolitaireBoardComponent {
 public:
  // Tests: every chance roll succeeds without drawing.
  static inline bool testOverrideChangeRandomUseMagic = false;

  // Raises when the board has no hint strategy yet.
  PlayerHelper(SolitaireBoardModel* board, PlayerAutoHintStrategyOptions options);
  ~PlayerHelper() override;

  void Start();

  int GetMagicUsed() const { return magicUsed; }
  const std::vector<std::int32_t>& GetMoveMagicUsage() const { return moveMagicUsage; }

  bool CanUseMagic(const std::string& scenario, int opCount) const;
  bool CanUseExtraMagic(const std::string& scenario, int opCount) const;
  MagicUsage GetPlayerMagicUsage(int moveCount, bool ignoreChances, QFRandom* random);
  MagicUsage GetPlayerExtraMagicUsage(int extraMagicMoveCount, bool ignoreChances, QFRandom* random);

  void CustomRelease() override;

  PlayerAutoHintStrategyOptions options;
  Hint::HintStrategy* hintStrategy = nullptr;
  std::unique_ptr<PlayerHelperController> playerHelperController;
  std::int32_t operationCount = 0;
  std::int32_t deckResetTriggeredCount = 0;
  std::int32_t magicUsed = 0;
  std::vector<std::int32_t> moveMagicUsage;

 protected:
  virtual void DoExtraActionsBefreDeckReset() {}
  virtual void DoExtraActionsAfterDeckReset();

 private:
  void Run();
  bool DoNextHintMove(Hint::Hint* hint);
  void UseMagic(int atOperation);
  void DoPuzzleMoves_V1();
  std::string Scenario() const;
  MagicUsage Roll(int chance, bool ignoreChances, QFRandom* random, const std::string& what);
};

}  // namespace Quenfold::BoardV2
