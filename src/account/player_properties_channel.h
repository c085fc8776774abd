#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bus/game_event.h"
#include "core/util/json.h"
#include "economy/paying_status.h"

namespace Quenfold {

// Properties of the player that several features keep in step.
struct PlayerPropertiesChannel : GameEvent {
  struct FacebookIdPropertyUpdate;
  struct FacebookBusinessTokenUpdate;
  struct UserLifetimePropertyUpdate;
  struct AiLevelPropertyUpdate;
  struct PayingStatusPropertyUpdate;
  struct OrlunServerDataUpdated;
  struct PiggyBankServerDataUpdated;
  struct NewScoreAllTimeHigh;
  struct NewRoundAllTimeHigh;
  struct NewRankAllTimeHigh;
  struct DaysPlayedIncreased;
  struct LoginTimesUpdated;
  struct AfterLoginTimesUpdated;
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

// The social network's token-for-business of the user was set or cleared.
struct PlayerPropertiesChannel::FacebookBusinessTokenUpdate : PlayerPropertiesChannel {
  explicit FacebookBusinessTokenUpdate(std::string token) : businessToken(std::move(token)) {}
  std::string businessToken;
};

// The stored paying status changed; a status taken from a received document does not go back to
// the document (triggerDXLSync false).
struct PlayerPropertiesChannel::PayingStatusPropertyUpdate : PlayerPropertiesChannel {
  PayingStatusPropertyUpdate(PayingStatus oldValue, PayingStatus newValue, bool triggerDXLSync = true)
      : oldValue(oldValue), newValue(newValue), triggerDXLSync(triggerDXLSync) {}
  PayingStatus oldValue;
  PayingStatus newValue;
  bool triggerDXLSync;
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
  OrlunServerDataUpdated() = default;
  // The publisher sets the flags after construction.
  OrlunServerDataUpdated(std::string documentKey, Json data) : documentKey(std::move(documentKey)), data(std::move(data)) {}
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

// The piggy bank merged its copy into the document's custom data; the document manager stores `data`
// under `documentKey` and sends it.
struct PlayerPropertiesChannel::PiggyBankServerDataUpdated : PlayerPropertiesChannel {
  PiggyBankServerDataUpdated() = default;
  PiggyBankServerDataUpdated(std::string documentKey, Json data) : documentKey(std::move(documentKey)), data(std::move(data)) {}
  std::string documentKey;
  Json data;
  bool newPiggyBankBankQunatity = false;
  bool newPiggyBankPurchaseNumber = false;
};

// The new count comes first.
struct PlayerPropertiesChannel::DaysPlayedIncreased : PlayerPropertiesChannel {
  DaysPlayedIncreased(int newDaysPlayed, int oldDaysPlayed) : oldDaysPlayed(oldDaysPlayed), newDaysPlayed(newDaysPlayed) {}
  int oldDaysPlayed;
  int newDaysPlayed;
};

// A login time was kept; `loginTimes` is the kept list as text.
struct PlayerPropertiesChannel::LoginTimesUpdated : PlayerPropertiesChannel {
  explicit LoginTimesUpdated(std::string loginTimes) : loginTimes(std::move(loginTimes)) {}
  std::string loginTimes;
};

// Follows every LoginTimesUpdated, once all its listeners have run.
struct PlayerPropertiesChannel::AfterLoginTimesUpdated : PlayerPropertiesChannel {
  explicit AfterLoginTimesUpdated(std::string loginTimes) : loginTimes(std::move(loginTimes)) {}
  std::string loginTimes;
};

}  // namespace Quenfold
