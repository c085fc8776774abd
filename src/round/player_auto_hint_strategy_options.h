#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Quenfold {

// Stand-in: the options of the automatic player that the player helper reads; the round flow fills them.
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
  std::int32_t deckResetMaxCount = 4;
  std::int32_t magicCount = 0;
};

// Stand-in: the result of a chance roll for magic.
struct MagicUsage {
  bool CanUse = false;
  std::int32_t Probability = 0;
};

}  // namespace Quenfold
