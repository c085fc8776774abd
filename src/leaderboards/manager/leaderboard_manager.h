#pragma once

#include <cstdint>

#include "leaderboards/base/leaderboard_base.h"

namespace Quenfold {

class UserManager;

// The global weekly leaderboard: each won tournament is one point, kept until the server takes
// it, and the user's neighbourhood of ranks is fetched after each tournament and at a round's
// start while points wait. Inert when the leaderboard module is missing or disabled.
class LeaderboardManager : public LeaderboardBase {
 public:
  // What the fake players of the debug tool carry instead of the device account's name.
  static constexpr const char* kFakeUserTag = "qftest";
  static constexpr const char* kFakeUserFacebookId = "100000000000001";

  LeaderboardManager();
  ~LeaderboardManager() override;

  void SendUserDataToServer(bool sendCurrentScore) override;
  void FetchRankDataFromServer(LeaderboardTypes::Types type) override;
  CurrencyName GetRewardCurrencyNameForRank(int) override { return CurrencyName::Magic; }

  // Records the version of every kind that a "UserData" reply lists (0 for one it leaves out).
  void UpdateLastKnownVersions(const Json& serverResponse);
  // Debug tool: 36 fake players with one to four points on the weekly board.
  void MakeFakeUsersForWeeklyLdb();

  UserManager* userManager = nullptr;
  bool requestRanksAtInit = true;
  bool dataRequestInProgress = false;

 private:
  void OnRanksReply(LeaderboardTypes::Types type, std::int64_t incrementPointsForServer,
                    const WebRequest::Result& result);
  void OnRanksFailed(LeaderboardTypes::Types type, std::int64_t incrementPointsForServer,
                     const WebRequest::Result& result);
  bool active_ = false;
};

}  // namespace Quenfold
