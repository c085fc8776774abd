#pragma once

#include <cstdint>
#include <memory>

#include "classic_board/hint.h"
#include "core/base/qf_model.h"
#include "round/players/player_ai_level_helper.h"

namespace Quenfold {

class IPlayerAutoController;
namespace HintPowerUp {
class HintStrategy;
}

// What the computer player's strategies share: the pending hint, the magic budget and its chances,
// and the counters of operations and deck resets.
class BaseHintStrategy : public QFModel {
 public:
  // Set by debug commands: magic then ignores the chance draw.
  static inline bool testOverrideChangeRandomUseMagic = false;

  static bool IntIsInRange(std::int64_t toCheck, std::int32_t bottom, std::int32_t top) {
    return bottom <= toCheck && toCheck <= top;
  }

  IPlayerAutoController* playerAutoController = nullptr;
  std::unique_ptr<HintPowerUp::Hint> nextHintMove;
  HintPowerUp::HintStrategy* hintStrategy = nullptr;
  float timeStarted = 0.0f;
  std::int32_t nrOfOperationsToUseMagic = 0;
  std::int32_t localMagic = 0;
  PlayerAILevelHelper::ScoreChances magicChances;
  std::int32_t deckResetTriggeredCount = 0;
  std::int32_t deckResetMaxCount = 4;
  std::int32_t operationCount = 0;
  std::int32_t playerLevel = 0;
  std::int32_t levelModifier = 1;
};

}  // namespace Quenfold
