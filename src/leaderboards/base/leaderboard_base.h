#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "core/util/string_dictionary.h"
#include "economy/currency.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_types.h"
#include "net/web/web_request.h"
#include "platform/base/liveness.h"

namespace Quenfold {

// What every server-ranked leaderboard shares: the latest ranks per kind, the points earned but not
// yet sent (per kind and version, in stored settings), the versions and a finished version's reward.
// The managers derived from it decide when to send and what points mean for them.
// Announced with StickyChannel::ProviderRequestAsync<LeaderboardBase>.
class LeaderboardBase : public QFModel {
 public:
  static constexpr const char* moveToNewLeaderboardPPKey = "moveToNewLeaderboardPPKey";
  static constexpr const char* moveToNewLeaderboardRewardPPKey = "moveToNewLeaderboardRewardPPKey";
  static constexpr const char* kWinsKeyPrefix = "ldb_wins_";
  static constexpr const char* kLastKnownVersionKey = "ldb_last_known_version_";
  static constexpr const char* kLastWeekVersionKey = "ldb_last_week_version_";
  static constexpr const char* kRewardQuantityKey = "ldb_reward_q_";
  static constexpr const char* kRewardCurrencyKey = "ldb_reward_c_";
  static constexpr const char* kNotImplemented = "Not implemented";

  static constexpr float kMockReplyDelaySeconds = 0.2f;

  LeaderboardBase() = default;
  ~LeaderboardBase() override { liveness_.End(); }

  virtual void SendUserDataToServer(bool sendCurrentScore);
  virtual int GetLeaderboardApiVersion() const { return 1; }
  virtual void FetchRankDataFromServer(LeaderboardTypes::Types type);
  virtual void FetchRankDataFromServerWithoutScore(LeaderboardTypes::Types type);
  virtual int GetRewardAmountForRank(int rank);
  virtual CurrencyName GetRewardCurrencyNameForRank(int rank);
  virtual int GetSecondaryRewardAmountForRank(int rank, LeaderboardTypes::Types type);

  // The latest ranks received for the kind, none before the first.
  virtual std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types type);
  // Asks for the user data again while no connection was made.
  virtual bool HasRanksFor(LeaderboardTypes::Types type);

  // The key of the kind's unsent points in the current version.
  std::string PointsKey(LeaderboardTypes::Types type) const;
  // The unsent points, never below 0; unreadable stored values count as 0.
  std::int64_t GetPointsToIncrement(LeaderboardTypes::Types type) const;
  void AddOrDeductPointsToIncrement(LeaderboardTypes::Types type, std::int64_t points);
  void SetPointsAbsolute(LeaderboardTypes::Types type, std::int64_t points);
  void FetchRanksIfDirty();

  int GetCurrentVersion(LeaderboardTypes::Types type) const;
  int GetLastVersion(LeaderboardTypes::Types type) const;
  // Records the server's current version; a new version drops the unsent points of the one before.
  void SetLastKnownVersion(LeaderboardTypes::Types type, int version);

  void AfterRanksUpdate(LeaderboardTypes::Types type, int last_version, int last_reward, CurrencyName currencyName);
  // The stored reward of the kind's last finished version; 0 when none is kept.
  virtual int GetLastVersionRewardQuantity(LeaderboardTypes::Types type);
  CurrencyName GetLastVersionRewardCurrency(LeaderboardTypes::Types type);
  // Deletes the stored reward of the kind's last version.
  virtual void ClearLastVersionReward(LeaderboardTypes::Types type);

  // ConfigUrls' API base + "/leaderboard/v" + version + "/" + request name.
  static std::string GetLeaderboardApiUrl(int version, const std::string& requestName);

  // "UserData" with the caller's parameters plus "ldb_id" and "game".
  void UpdateUserData(StringDictionary& paramList, WebRequest::WebRequestCallback callback,
                      std::optional<WebRequest::Options> options);
  // "Ranks" of the kind, carrying the points under its wire name.
  void GetRanks(LeaderboardTypes::Types type, WebRequest::WebRequestCallback callback,
                std::optional<WebRequest::Options> options, std::int64_t pointsToIncrement);
  // "DeleteUser" over the socket; the outcome is only logged.
  void DeleteUserData();

  // Drops the unsent points left by another session or by a version other than the kind's recorded one.
  void ClearOldLeaderboardWinsPlayerPrefs();

  bool rankRequestInprogress = false;
  bool connectionEstablished = false;
  bool lastRanksCallFailed = false;
  std::map<LeaderboardTypes::Types, std::shared_ptr<LeaderboardRanksServerData>> currentRank;
  std::string ldbIdentifier;
  int requestsTimeOut = 30000;
  int requestsMaxRetries = 5;
  bool overrideServerData = false;

 protected:
  platform::Liveness liveness_;

  // A request that cannot be built or started fails like one that got no answer.
  void Send(const std::string& requestName, StringDictionary& paramList, WebRequest::WebRequestCallback callback,
            std::optional<WebRequest::Options> options);

 private:
  static std::string RewardKey(const char* prefix, LeaderboardTypes::Types type, int version);
};

}  // namespace Quenfold
