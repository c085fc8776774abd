#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/game_event.h"
#include "economy/currency.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

class LeaderboardRanksServerData;

// The leaderboards' messages on the master bus: new ranks, version resets and reward payouts,
// fetch requests, and what the leaderboard screens did.
struct LeaderboardChannel : GameEvent {
  struct RankUpdate;
  struct LeaderboardReset;
  struct PayedOutLeaderboardRewards;
  struct LeaderboardCountdownReachZero;
  struct FetchRanksData;
  struct FetchRanksDataWithScore;
  struct FailedToShowRankUpAnimation;
  struct LeaderboardOpenedByUser;
  struct LeaderboardClosedByUser;
  struct LeaderboardRewardOpened;
  struct LeaderboardRewardClosed;
  struct LeaderboardUpdateWithCurrentScore;
  struct NewLeadearboardModalOpened;
  struct NewLeadearboardModalClosed;
  struct NewLeaderboardModalShown;
};

// A ranks reply of the kind was parsed; `latest` is the manager's held copy.
struct LeaderboardChannel::RankUpdate : LeaderboardChannel {
  RankUpdate(LeaderboardTypes::Types type, std::shared_ptr<LeaderboardRanksServerData> data)
      : type(type), latest(std::move(data)) {}
  LeaderboardTypes::Types type;
  std::shared_ptr<LeaderboardRanksServerData> latest;
};

// A leaderboard version has ended, with the player's result and reward.
struct LeaderboardChannel::LeaderboardReset : LeaderboardChannel {
  explicit LeaderboardReset(bool movingToNew = false) : movingToNewLeaderboard(movingToNew) {}
  LeaderboardReset(bool movingToNew, std::int64_t score, int playerRank, int reward)
      : movingToNewLeaderboard(movingToNew), score(score), playerRank(playerRank), reward(reward) {}
  LeaderboardReset(bool movingToNew, std::int64_t score, int playerRank, int reward, LastLeaderboardData last)
      : LeaderboardReset(movingToNew, score, playerRank, reward) {
    lastLeaderboardData = std::make_shared<LastLeaderboardData>(std::move(last));
  }
  LeaderboardReset(bool movingToNew, std::int64_t score, int playerRank, int reward, int secondary,
                   std::string secondaryType)
      : LeaderboardReset(movingToNew, score, playerRank, reward) {
    secondaryReward = secondary;
    secondaryRewardType = std::move(secondaryType);
  }
  LeaderboardReset(bool movingToNew, std::int64_t score, int playerRank, int reward, int secondary,
                   std::string secondaryType, LastLeaderboardData last)
      : LeaderboardReset(movingToNew, score, playerRank, reward, secondary, std::move(secondaryType)) {
    lastLeaderboardData = std::make_shared<LastLeaderboardData>(std::move(last));
  }
  LeaderboardReset(std::int64_t score, int playerRank, int reward, CurrencyName currency)
      : LeaderboardReset(false, score, playerRank, reward) {
    this->currency = currency;
  }

  bool movingToNewLeaderboard = false;
  std::int64_t score = 0;
  int playerRank = 0;
  int reward = 0;
  int secondaryReward = 0;
  std::string secondaryRewardType;
  CurrencyName currency = CurrencyName::None;
  // None unless the sender had a finished leaderboard's record.
  std::shared_ptr<const LastLeaderboardData> lastLeaderboardData;
};

// A leaderboard reward was credited to the player.
struct LeaderboardChannel::PayedOutLeaderboardRewards : LeaderboardChannel {
  PayedOutLeaderboardRewards(CurrencyName name, int amount, CurrencyUpdateSource source, int playerRank)
      : lastRank(playerRank), updateSource(source), currency(name), quantity(amount) {}
  int lastRank;
  CurrencyUpdateSource updateSource;
  CurrencyName currency;
  int quantity;
};

struct LeaderboardChannel::LeaderboardCountdownReachZero : LeaderboardChannel {
  explicit LeaderboardCountdownReachZero(bool fromModal) : fromLeaderboardModal(fromModal) {}
  bool fromLeaderboardModal;
};

// Asks the daily managers for ranks of the kind, with or without the round's score.
struct LeaderboardChannel::FetchRanksData : LeaderboardChannel {
  FetchRanksData(LeaderboardTypes::Types type, bool withScore) : withScore(withScore), ldbType(type) {}
  bool withScore;
  LeaderboardTypes::Types ldbType;
};

struct LeaderboardChannel::FetchRanksDataWithScore : LeaderboardChannel {
  FetchRanksDataWithScore(LeaderboardTypes::Types type, bool withScore, std::int64_t score)
      : withScore(withScore), scoreValue(score), ldbType(type) {}
  bool withScore;
  std::int64_t scoreValue;
  LeaderboardTypes::Types ldbType;
};

// The player climbed after a round while no rank-up animation could be shown.
struct LeaderboardChannel::FailedToShowRankUpAnimation : LeaderboardChannel {};
struct LeaderboardChannel::LeaderboardOpenedByUser : LeaderboardChannel {};
struct LeaderboardChannel::LeaderboardClosedByUser : LeaderboardChannel {};
struct LeaderboardChannel::LeaderboardRewardOpened : LeaderboardChannel {};
struct LeaderboardChannel::LeaderboardRewardClosed : LeaderboardChannel {};
struct LeaderboardChannel::LeaderboardUpdateWithCurrentScore : LeaderboardChannel {};
struct LeaderboardChannel::NewLeadearboardModalOpened : LeaderboardChannel {};
struct LeaderboardChannel::NewLeadearboardModalClosed : LeaderboardChannel {};
struct LeaderboardChannel::NewLeaderboardModalShown : LeaderboardChannel {};

}  // namespace Quenfold
