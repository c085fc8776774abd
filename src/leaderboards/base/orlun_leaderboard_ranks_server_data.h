#pragma once

#include <memory>

#include "leaderboards/base/leaderboard_ranks_server_data.h"

namespace Quenfold {

// A ranks reply shown as four rows: the board's leader (or the nearest landmark above the user)
// on top, then the rows around the user.
class OrlunLeaderboardRanksServerData : public LeaderboardRanksServerData {
 public:
  // Raises LeaderboardDataException for a reply it cannot use.
  OrlunLeaderboardRanksServerData(LeaderboardTypes::Types type, const Json* serverResponse);

  virtual std::shared_ptr<LeaderboardRanksRow> ProcessLeaderboardFirstPlace(const Json& serverResponse);
  virtual int ProcessTopRank(const Json& serverResponse);
  LeaderboardRows GetRanksRowsFromAll() override;

  bool UserIsInTopFour(int firstRank) const;
  const LeaderboardRows& modalRanks4() const { return modalRanks4_; }
  const std::shared_ptr<LeaderboardRanksRow>& leaderboardFirstPlace() const { return leaderboardFirstPlace_; }

  int topRank = 0;

 protected:
  // For the landmarks class, which reads its top row by its own rule.
  struct Deferred {};
  OrlunLeaderboardRanksServerData(LeaderboardTypes::Types type, const Json* serverResponse, Deferred);
  void Build(const Json& serverResponse);
  // A row of a top or landmark object; none when it lacks a member the row needs.
  static std::shared_ptr<LeaderboardRanksRow> RowOf(const Json& object, int orderInServerData);
  // A member of "data", or null.
  static const Json& DataMember(const Json& serverResponse, const char* key);

  std::shared_ptr<LeaderboardRanksRow> leaderboardFirstPlace_;
  LeaderboardRows modalRanks4_;
};

// The four-row reply with the landmark players the user passed and the standings before the request,
// so the screen can show the old rows around the passed landmark first.
class OrlunLeaderboardLandmarksRanksServerData : public OrlunLeaderboardRanksServerData {
 public:
  OrlunLeaderboardLandmarksRanksServerData(LeaderboardTypes::Types type, const Json* serverResponse);

  std::shared_ptr<LeaderboardRanksRow> ProcessLeaderboardFirstPlace(const Json& serverResponse) override;
  virtual LeaderboardRows ProcessLeaderboardLandmarks(const Json& serverResponse);
  LeaderboardRows GetRanksRowsFromAll() override;

  bool UserIsInTopFourBeforeAnimation() const;
  bool UserIsInTopFourLandmarkBeforeAnimation() const;
  bool UserIsInTopFourLandmark() const;
  bool HasLeaderboardLandmarks() const { return !leaderboardLandmakrs.empty(); }
  bool HasLandmarkPassedInNewData() const;
  bool OldRanksAvailable() const { return !modalRanks4Old.empty(); }
  const std::shared_ptr<LeaderboardRanksRow>& leaderboardLandmarkPassed() const { return leaderboardLandmarkPassed_; }

  LeaderboardRows modalRanks4Old;
  LeaderboardRows leaderboardLandmakrs;

 private:
  std::shared_ptr<LeaderboardRanksRow> leaderboardLandmarkPassed_;
};

}  // namespace Quenfold
