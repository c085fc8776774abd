#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_types.h"

namespace Quenfold {

class Player;

// One player's line of a ranks reply, with the slots and values the rank-up animation shows.
class LeaderboardRanksRow : public QFModel {
 public:
  LeaderboardRanksRow(std::string fbid, int rank, int oldRank, std::int64_t points, std::int64_t oldPoints,
                      int countryId, std::string name, bool isUser, int orderInServerData, std::string ldbId);

  void SetValuesBeforeAnim();
  bool HasOldRank() const { return oldRank > 0; }
  bool IncreasedInRank() const { return oldRank >= 1 && rank < oldRank; }
  virtual std::string ToString() const;
  // A fresh row from the constructor values; the animation values are recomputed.
  virtual std::shared_ptr<LeaderboardRanksRow> Clone() const;
  // The row's player for the views, made on first use; an "fbid" that is not a real id (empty,
  // "0", not digits) leaves the default picture.
  std::shared_ptr<Player> GetDummyPlayer();

  int rank = 0;
  int oldRank = 0;
  int orderInServerData = 0;
  std::int64_t points = 0;
  std::int64_t oldPoints = 0;
  int countryId = 0;
  std::string fbid;
  std::string name;
  bool isUser = false;
  std::string ldbId;
  int orderInModalBeforeAnim = 0;
  int orderInModalAfterAnim = 0;
  int visibleRankBeforeAnim = 0;
  int visibleRankAfterAnim = 0;
  std::int64_t visiblePointsBeforeAnim = 0;
  std::int64_t visiblePointsAfterAnim = 0;
  int visibleRewardAmountBeforeAnim = 0;
  int visibleRewardAmountAfterAnim = 0;
  int visibleSecondaryRewardAmountBeforeAnim = 0;
  int visibleSecondaryRewardAmountAfterAnim = 0;

 private:
  std::shared_ptr<Player> dummyPlayer_;
};

using LeaderboardRows = std::vector<std::shared_ptr<LeaderboardRanksRow>>;

// A ranks reply the leaderboard cannot use: empty, without its rows, stale, or with two user rows.
class LeaderboardDataException : public Exception {
 public:
  using Exception::Exception;
};

// A parsed ranks reply: every accepted row, the rows around the player for the rank-up animation,
// the time to the reset and the player's result in the last finished version.
class LeaderboardRanksServerData : public QFModel {
 public:
  static constexpr const char* kEmpty = "LDB JSON for request is empty!";
  static constexpr const char* kMalformed = "LDB JSON for request is malformed.";
  static constexpr const char* kDuplicateUser = "Duplicate isMe entry found in server data leaderboard";
  static constexpr const char* kStaleData = "Leaderboard sent old data, did not reset properly?";

  // Raises LeaderboardDataException for a reply it cannot use (see the constants above).
  LeaderboardRanksServerData(LeaderboardTypes::Types type, const Json* serverResponse, bool switchPointsAndRank);
  LeaderboardRanksServerData(LeaderboardTypes::Types type, LeaderboardRows rows, int resetSeconds, int version);
  ~LeaderboardRanksServerData() override = default;

  virtual LeaderboardRows ParseRanksJson(const Json* serverResponse, const std::string& dataField);
  virtual LeaderboardRows GetRanksRowsFromAll() { return modalRanks3; }

  static LeaderboardRows ProcessRanksForAnimations(int maxRanksTokeep, const LeaderboardRows& rows,
                                                   bool switchPointsAndRank, bool putUserInLastPlace);
  static void HelperSwitchAnimationRowsBefore(LeaderboardRanksRow& rowA, const LeaderboardRanksRow& rowB,
                                              bool switchPointsAndRank);
  static std::shared_ptr<LeaderboardRanksRow> GetUserRow(const LeaderboardRows& rows);
  static std::shared_ptr<LeaderboardRanksRow> GetRowByOrderBeforeAnim(int order, const LeaderboardRows& rows);
  static LeaderboardRows ClearPlayersUnderRank(int rank, const LeaderboardRows& rows);
  static bool RanksContainsRank(int rank, const LeaderboardRows& rows);
  static bool RanksContainsRank(const std::shared_ptr<LeaderboardRanksRow>& row, const LeaderboardRows& rows);
  static void LogRanks(const LeaderboardRows& rows);

  bool IsResetable() const { return true; }
  bool HasRanks(int atLeast) const { return static_cast<int>(serverRanks.size()) >= atLeast; }
  bool UserIsInLeaderboard() const;
  bool UserIsInLeaderboardAndHasRankUpAnimation() const;
  int GetCurrentVersion() const { return version_payload_version; }
  int GetSecondsUntilReset() const;
  bool IsFromLastVersion() const { return GetSecondsUntilReset() > 0; }
  int GetLastVersionRank() const { return last_version_rank; }
  std::int64_t GetLastVersionPoints() const { return last_version_points; }
  int GetLastVersionVersion() const { return last_version_version; }
  int GetLastVersionReward() const { return last_version_magic_reward; }
  bool HasLastVersionData() const { return last_version_rank >= 1 && last_version_points > 0; }
  std::optional<int> GetCurrentVersionRank() const;
  std::optional<std::int64_t> GetCurrentVersionPoints() const;

  // Seconds since start, truncated, as the reset countdown counts them.
  static int SecondsSinceStart();

  LeaderboardTypes::Types leaderboardType = LeaderboardTypes::Types::GLOBAL_WEEKLY;
  LeaderboardRows serverRanks;
  LeaderboardRows modalRanks3;
  int secondsTimeWhenFecthed = 0;
  int version_payload_seconds = 0;
  int version_payload_version = 0;
  int last_version_rank = 0;
  std::int64_t last_version_points = 0;
  int last_version_magic_reward = 0;
  int last_version_version = 0;

 protected:
  // For the reply classes that parse more of the reply themselves.
  explicit LeaderboardRanksServerData(LeaderboardTypes::Types type) : leaderboardType(type) {}
  void GetPayloadsFromJson(const Json& serverResponse);
};

}  // namespace Quenfold
