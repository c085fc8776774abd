#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "round/shuffle_model.h"

namespace Quenfold {

// The options of the single-player helper, filled by the round drivers from the helper's module.
struct PlayerAutoHintStrategyOptions {
  std::int32_t maxOperationCount = 100;
  bool useMagic = false;
  std::int32_t magicOperationsCount = 50;
  // Operation count -> magic chance.
  std::vector<std::pair<std::int32_t, std::int32_t>> aiLevelMagicChances{{1, 0}, {50, 100}, {100, 140}};
  std::int32_t fixedAiLevel = -1;
  std::int32_t extraMagicOperationCount = 0;
  std::vector<std::int32_t> extraMagicAiLevelChances{100, 50};
  bool resetDeckAtEnd = false;
  std::int32_t playerLevel = 0;
  float levelModifier = 1.0f;
  std::int32_t randomSeed = 0;
  bool doExtraMoves = false;
  // Read by the live board's helper only.
  std::optional<ShuffleModel> shuffleModel;
  std::int32_t deckResetMaxCount = 4;
  std::int32_t magicCount = 0;
};

// The result of a chance roll for magic.
struct MagicUsage {
  bool CanUse = false;
  std::int32_t Probability = 0;
};

}  // namespace Quenfold
