#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bus/game_event.h"
#include "economy/currency.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

// Stand-in: the latest ranks of a leaderboard, as the Orlun's best rank reads them; the leaderboards grow
// the channel.
struct LeaderboardChannel : GameEvent {
  struct RankUpdate;
  struct LeaderboardReset;
  struct PayedOutLeaderboardRewards;
};

struct LeaderboardChannel::RankUpdate : LeaderboardChannel {
  struct Row {
    int rank = 0;
    bool isUser = false;
  };
  RankUpdate(LeaderboardTypes::Types type, std::vector<Row> rows) : leaderboardType(type), latestRanks(std::move(rows)) {}

  bool HasRanks() const { return latestRanks.size() >= 2; }
  bool UserIsInLeaderboard() const {
    return std::any_of(latestRanks.begin(), latestRanks.end(), [](const Row& r) { return r.isUser; });
  }

  LeaderboardTypes::Types leaderboardType;
  std::vector<Row> latestRanks;
};

// A leaderboard version has ended, with the player's result and reward.
struct LeaderboardChannel::LeaderboardReset : LeaderboardChannel {
  explicit LeaderboardReset(bool movingToNew = false) : movingToNewLeaderboard(movingToNew) {}
  bool movingToNewLeaderboard = false;
  std::int64_t score = 0;
  int playerRank = 0;
  int reward = 0;
  int secondaryReward = 0;
  std::string secondaryRewardType;
};

// A leaderboard reward was credited to the player.
struct LeaderboardChannel::PayedOutLeaderboardRewards : LeaderboardChannel {
  PayedOutLeaderboardRewards(CurrencyName name, int amount, CurrencyUpdateSource source, int playerRank)
      : currency(name), quantity(amount), updateSource(source), rank(playerRank) {}
  CurrencyName currency;
  int quantity;
  CurrencyUpdateSource updateSource;
  int rank;
};

}  // namespace Quenfold
