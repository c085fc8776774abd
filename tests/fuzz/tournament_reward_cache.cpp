// The tournament board's kept reward, read as the reward node reads it at start: a cache it takes
// holds a currency the game knows and writes back to the same values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "leaderboards/nodes/leaderboard_tournament_reward_node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quenfold;
  using Node = LeaderboardTournamentRewardNode;
  const std::optional<Node::Cache> cache = Node::ReadCache(std::string(QuenfoldFuzz::Text(data, size)));
  if (!cache) return 0;
  QuenfoldFuzz::Check(cache->lastRewardCurrency >= CurrencyName::None && cache->lastRewardCurrency <= CurrencyName::Scraps,
                      "a known currency");
  const std::optional<Node::Cache> again = Node::ReadCache(Node::WriteCache(*cache));
  QuenfoldFuzz::Check(again.has_value(), "our own text reads back");
  QuenfoldFuzz::Check(again->lastRank == cache->lastRank && again->lastPoints == cache->lastPoints &&
                          again->lastReward == cache->lastReward && again->lastRewardCurrency == cache->lastRewardCurrency,
                      "the same values");
  return 0;
}
