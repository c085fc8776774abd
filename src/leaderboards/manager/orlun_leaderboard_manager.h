#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/manager/daily_dxl_leaderboard_manager.h"

namespace Quenfold {

class BaseTournamentManager;
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
class IOrlunLeaderboardRun;
class OrlunLeaderboardDXLData;
class OrlunLeaderboardRewardsQFModule;
class SmarterCountdown;

// The last result's text as a localization key and its replacements; an empty key shows nothing.
struct LeaderboardResultText {
  std::string key;
  std::vector<std::pair<std::string, std::string>> replacements;
};

// The Orlun game's leaderboards: daily, hall of fame and their event variants, ranked by the
// run's score. A finished version is remembered, announced once, and may promote the player to
// the hall of fame or cut the run's score. Built with DailyDXLLeaderboardManager::Create.
class OrlunLeaderboardManager : public DailyDXLLeaderboardManager {
 public:
  static constexpr const char* kLastDataKey = "orlun_ldb_last_data";
  static constexpr const char* kMoveToNewLeaderboardPPKey = moveToNewLeaderboardPPKey;
  static constexpr const char* kMoveToNewLeaderboardRewardPPKey = moveToNewLeaderboardRewardPPKey;
  // The hall of fame a failed move still has to reach, so it is sent again later.
  static constexpr const char* kPendingMoveKey = "orlun_ldb_pending_move";
  // The finished version whose hall-of-fame reset ran ("ORLUN_HOF:12").
  static constexpr const char* kHofResetDoneKey = "orlun_ldb_hof_reset_done";
  static constexpr const char* kMoveToLdbRequest = "MoveToLdb";
  static constexpr const char* kMakeYourFameBundle = "make_your_fame";
  static constexpr const char* kMultiboostBundle = "multiboost";
  static constexpr const char* kMultiplierRewardType = "multiplier";
  static constexpr const char* kNoRewardsModule = "OrlunLeaderboardRewardsQFModule is NULL";
  static constexpr const char* kResultKey = "LEADERBOARD_LAST_RESULT";
  static constexpr const char* kResultMultiplierKey = "LEADERBOARD_LAST_RESULT_MULTIPLIER";
  static constexpr const char* kResultHofKey = "LEADERBOARD_LAST_RESULT_HOF";
  static constexpr const char* kResultHofMultiplierKey = "LEADERBOARD_LAST_RESULT_HOF_MULTIPLIER";
  static constexpr const char* kResultNoRankKey = "LEADERBOARD_LAST_RESULT_NO_RANK";
  static constexpr const char* kResultNoRankMultiplierKey = "LEADERBOARD_LAST_RESULT_NO_RANK_MULTIPLIER";

  OrlunLeaderboardManager();
  ~OrlunLeaderboardManager() override;

  int GetLeaderboardApiVersion() const override { return 4; }
  void FetchRankDataFromServerWithoutScore(LeaderboardTypes::Types type) override;
  int GetRewardAmountForRank(int rank) override;
  CurrencyName GetRewardCurrencyNameForRank(int) override { return CurrencyName::Magic; }
  int GetSecondaryRewardAmountForRank(int rank, LeaderboardTypes::Types type) override;
  void AddListeners() override;
  void AtRoundEnd(const std::shared_ptr<IEndGameResult>& gameResult) override;
  using DailyDXLLeaderboardManager::UpdateLeaderboardWithCurrentScore;
  void UpdateLeaderboardWithCurrentScore(LeaderboardTypes::Types type) override;
  std::shared_ptr<LeaderboardRanksServerData> ParseServerData(LeaderboardTypes::Types type,
                                                              const Json& serverResponse) override;
  void AfterRankUpdated(LeaderboardTypes::Types type, const std::shared_ptr<LeaderboardRanksServerData>& data) override;
  void LogLeaderboardRanks(const LeaderboardRanksServerData& newData) override;

  void MoveUserToNewLeaderboard(LeaderboardTypes::Types type);
  void MoveToHallOfFame();
  void GetRankDataFromServerForLdbTypes(std::vector<LeaderboardTypes::Types> types);

  bool HasLastLeaderboardData(LeaderboardTypes::Types type) const;
  int GetLastLeaderboardRank(LeaderboardTypes::Types type) const;
  int GetLastLeaderboardReward(LeaderboardTypes::Types type) const;
  int GetLastLeaderboardSecondaryReward(LeaderboardTypes::Types type) const;
  std::int64_t GetLastLeaderboardScore(LeaderboardTypes::Types type) const;
  std::string GetLastLeaderboardSecondaryRewardType(LeaderboardTypes::Types type) const;
  LastLeaderboardData& SetLastLeaderboardData(LeaderboardTypes::Types type, int lastRank, int lastReward,
                                              std::int64_t lastScore, int lastVersion);
  void ClearLastLeaderboardData();
  // "orlun_ldb_last_data": {"keys": [...], "values": [...]}; a damaged or mismatched text gives none.
  static std::string LastDataToJson(const LastLeaderboardDataDictionary& data);
  static LastLeaderboardDataDictionary LastDataFromJson(const std::string& text);

  virtual LeaderboardResultText GetLastResultText(std::int64_t points, int rank, int magic, int secondaryReward,
                                                  const std::string& secondaryRewardType);
  bool HasReset(LastLeaderboardData& out) const;

  LeaderboardTypes::Types CurrentType() const;
  bool ShouldMigrateUserToEventLdb() const;
  void ResetOrlunForHOFLeaderboardReset(int lastRank, LeaderboardTypes::Types type, int version);
  void ResetUserDataIfInHallOfFame();
  void AtLeaderboardCountdownReachZero(bool fromLeaderboardModal);
  void AtApplicationResumed(int secondsPaused);
  void AtNewLeaderboardModalShown();
  void AtPayedOutLeaderboardRewards(int lastRank, CurrencyUpdateSource source);
  // Sends a move to the hall of fame that failed before; true when one was due.
  bool ResendPendingMove();

  // Debug tools: players 1..n with n x 1000 points on the current board, and one with 100000.
  // They carry a fixed test tag instead of the device account's name.
  void CreateFakeUnbeatablePlayer();

  BaseTournamentManager* tournamentManager = nullptr;
  IOrlunLeaderboardRun* storage = nullptr;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  DashboardEventsManagerQFModule* dashboardEventModule = nullptr;
  OrlunLeaderboardRewardsQFModule* orlRewardsQFModule = nullptr;
  std::unique_ptr<OrlunLeaderboardDXLData> orlunLeaderboardDXLData;
  LastLeaderboardDataDictionary lastLeaderboardData;
  bool alreadyMovingUserToNewLdb = false;
  int timeInBackgroundForUpdate = 900;
  std::unique_ptr<SmarterCountdown> resetCountdown;
  std::optional<LastLeaderboardData> lastResetLeaderboardData;

 private:
  void TryToMoveUserToHOF(const LastLeaderboardData& record);
  void PublishLeaderboardResetEvent(LeaderboardTypes::Types type, LastLeaderboardData& record);
  void InitTimer(const LeaderboardRanksServerData& data);
  void StoreLastData() const;
  const LastLeaderboardData* Find(LeaderboardTypes::Types type) const;
  void StartPromotion();
};

}  // namespace Quenfold
