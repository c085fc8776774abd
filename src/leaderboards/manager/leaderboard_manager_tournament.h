#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "leaderboards/manager/daily_dxl_leaderboard_manager.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

class LeaderboardTournamentRewardsQFModule;
class LeaderboardTournamentScore;
class LeaderboardTournamentScoreQFModule;

// The weekly board of the tournament games: a won tournament credits its tournament score, a lost
// one the multiplier it lost; the unsent points go with every ranks request, and a finished
// version with a reward due is announced once per device and cloud document. Built with
// DailyDXLLeaderboardManager::Create.
class LeaderboardManagerTournament : public DailyDXLLeaderboardManager {
 public:
  static constexpr const char* kLastRewardVersionKey = "ldb_last_reward_v";
  static constexpr const char* kResultPiggyNoRankKey = "LEADERBOARD_LAST_RESULT_PIGGY_BANK_NO_RANK";
  static constexpr const char* kResultNoRankKey = "LEADERBOARD_LAST_RESULT_NO_RANK_2";
  static constexpr const char* kResultPiggyKey = "LEADERBOARD_LAST_RESULT_PIGGY_BANK_2";
  static constexpr const char* kResultKey = "LEADERBOARD_LAST_RESULT_2";

  int GetLeaderboardApiVersion() const override { return 4; }
  void FetchRankDataFromServer(LeaderboardTypes::Types type) override { FetchRanksAllCases(type); }
  void FetchRankDataFromServerWithoutScore(LeaderboardTypes::Types type) override { FetchRanksAllCases(type); }
  int GetRewardAmountForRank(int rank) override;
  CurrencyName GetRewardCurrencyNameForRank(int rank) override;
  void AddListeners() override;
  void AtDxlUpdate(DXLManager* manager) override;
  std::shared_ptr<LeaderboardRanksServerData> ParseServerData(LeaderboardTypes::Types type,
                                                              const Json& serverResponse) override;
  void AfterRankUpdated(LeaderboardTypes::Types type, const std::shared_ptr<LeaderboardRanksServerData>& data) override;

  LeaderboardResultText GetLastResultText(std::int64_t points, int rank, int rewardQuantity, CurrencyName currencyName) const;
  // The larger of the device's and the document's copy, never below 0.
  int GetLastViewedRewardVersion() const;
  void SetLastVersionViewed(int version);
  void FetchRanksAllCases(LeaderboardTypes::Types type);
  void AtTournamentEnded(const TournamentChannel::TournamentEnded& ended);

  LeaderboardTournamentScoreQFModule* ldbScoreModule = nullptr;
  LeaderboardTournamentRewardsQFModule* ldbRewardsModule = nullptr;
  LeaderboardTournamentScore* ldbTournamentScore = nullptr;

 private:
  void AtDocumentUpdate(DXLManager* manager, const std::string& documentId);
  void Credit(std::int64_t points);
};

}  // namespace Quenfold
