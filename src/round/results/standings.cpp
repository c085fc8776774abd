#include "round/results/standings.h"

#include <algorithm>

#include "core/util/logger.h"

namespace Quenfold {

namespace {
// The start of the points difference: a margin no real opponent score stays under.
constexpr std::int64_t kLossPointsCeiling = 154;
}  // namespace

ResultType EstablishGameResult(const std::vector<Standing>& standings, const Player* localPlayer,
                               const std::string& notLoadedMessage, std::int64_t& lossPointsDifference) {
  const Standing* local = nullptr;
  bool allLoaded = localPlayer != nullptr;
  for (const Standing& s : standings) {
    allLoaded = allLoaded && s.loaded;
    if (s.player == localPlayer && !local) local = &s;
  }
  // Without a local player there is no score to compare: a loss, never a guess.
  if (!allLoaded || !local) {
    Logger::Error(notLoadedMessage);
    return ResultType::Lost;
  }
  for (const Standing& s : standings) {
    if (&s != local && s.player != localPlayer && s.score == local->score) return ResultType::Draw;
  }
  const Standing* leader = nullptr;
  std::int64_t best = 0;
  for (const Standing& s : standings) {
    if (s.score > best) {
      best = s.score;
      leader = &s;
    }
  }
  if (leader == local) return local->sentAllCards ? ResultType::Won4K : ResultType::Won;
  std::int64_t lowestOther = kLossPointsCeiling;
  bool otherSentAll = false;
  for (const Standing& s : standings) {
    if (s.player == localPlayer) continue;
    lowestOther = std::min(lowestOther, s.score);
    otherSentAll = otherSentAll || s.sentAllCards;
  }
  lossPointsDifference = lowestOther - local->score;
  return otherSentAll && !local->sentAllCards ? ResultType::Lost4K : ResultType::Lost;
}

}  // namespace Quenfold
