#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bus/game_event.h"
#include "core/util/json.h"

namespace Quenfold {

// Properties of the player that several features keep in step.
struct PlayerPropertiesChannel : GameEvent {
  struct UserLifetimePropertyUpdate;
  struct AiLevelPropertyUpdate;
  struct FacebookIdPropertyUpdate;
  struct NewScoreAllTimeHigh;
  struct NewRoundAllTimeHigh;
  struct NewRankAllTimeHigh;
  struct OrlunServerDataUpdated;
  struct LoginTimesUpdated;
  struct AfterLoginTimesUpdated;
  struct DaysPlayedIncreased;
};

// The player's lifetime in whole days changed (0 when the installation was first registered).
struct PlayerPropertiesChannel::UserLifetimePropertyUpdate : PlayerPropertiesChannel {
  explicit UserLifetimePropertyUpdate(int lifetimeDays) : lifetimeDays(lifetimeDays) {}
  int lifetimeDays;
};

// The user's AI level changed (the cloud document keeps it).
struct PlayerPropertiesChannel::AiLevelPropertyUpdate : PlayerPropertiesChannel {
  explicit AiLevelPropertyUpdate(int newLevel) : level(newLevel) {}
  int level;
};

// The local player's social id was set.
struct PlayerPropertiesChannel::FacebookIdPropertyUpdate : PlayerPropertiesChannel {
  explicit FacebookIdPropertyUpdate(std::string id) : facebookId(std::move(id)) {}
  std::string facebookId;
};

struct PlayerPropertiesChannel::NewScoreAllTimeHigh : PlayerPropertiesChannel {
  NewScoreAllTimeHigh(std::int64_t newScore, std::int64_t oldScore) : newScore(newScore), oldScore(oldScore) {}
  std::int64_t newScore;
  std::int64_t oldScore;
};

struct PlayerPropertiesChannel::NewRoundAllTimeHigh : PlayerPropertiesChannel {
  NewRoundAllTimeHigh(int newRound, int oldRound) : newRound(newRound), oldRound(oldRound) {}
  int newRound;
  int oldRound;
};

struct PlayerPropertiesChannel::NewRankAllTimeHigh : PlayerPropertiesChannel {
  NewRankAllTimeHigh(int newRank, int oldRank) : newRank(newRank), oldRank(oldRank) {}
  int newRank;
  int oldRank;
};

// The Orlun run's cloud copy changed; the document manager stores `data` under `documentKey`.
struct PlayerPropertiesChannel::OrlunServerDataUpdated : PlayerPropertiesChannel {
  std::string documentKey;
  Json data;
  bool newBestRank = false;
  bool newBestFloor = false;
  bool newBestScore = false;
  bool newMaxScoreMultiplier = false;
  bool newTotalFloors = false;
  bool newTotalMagicUsed = false;
  bool newTotalRoundsPlayed = false;
  bool newTotalUndoUsed = false;
  bool newTotalGaveUp = false;
  bool newTotalUnlockedItems = false;
  bool newShuffleId = false;
  bool currentWinStreak = false;
  bool bestWinStreak = false;
  bool currentLoseStreak = false;
  bool bestLoseStreak = false;
  bool multiplierChanged = false;

  // Any change except the current streaks and the multiplier.
  bool HasChanged() const {
    return newBestRank || newBestFloor || newBestScore || newMaxScoreMultiplier || newTotalFloors ||
           newTotalMagicUsed || newTotalRoundsPlayed || newTotalUndoUsed || newTotalGaveUp ||
           newTotalUnlockedItems || newShuffleId || bestWinStreak || bestLoseStreak;
  }
};

// The kept login times changed; the text is LastLoginTimesString.
struct PlayerPropertiesChannel::LoginTimesUpdated : PlayerPropertiesChannel {
  explicit LoginTimesUpdated(std::string times) : lastLoginTimes(std::move(times)) {}
  std::string lastLoginTimes;
};
struct PlayerPropertiesChannel::AfterLoginTimesUpdated : PlayerPropertiesChannel {
  explicit AfterLoginTimesUpdated(std::string times) : lastLoginTimes(std::move(times)) {}
  std::string lastLoginTimes;
};

struct PlayerPropertiesChannel::DaysPlayedIncreased : PlayerPropertiesChannel {
  DaysPlayedIncreased(int newDaysPlayed, int oldDaysPlayed) : newDaysPlayed(newDaysPlayed), oldDaysPlayed(oldDaysPlayed) {}
  int newDaysPlayed;
  int oldDaysPlayed;
};

}  // namespace Quenfold
