#pragma once

#include <memory>
#include <string>

#include "leaderboards/views/orlun_leaderboard_landmarks_ranks_view_model.h"

namespace Quenfold {

// A row of the weekly tournament board: rank, grouped points and the tournament reward of the rank
// (magic or piggy bank), with the user's ribbon.
class LeaderboardTournamentRankRowViewModel : public OrlunLeaderboardRankRowViewModel {
 public:
  static constexpr const char* kUnimplementedCurrency = "Unimplemented currency name: ";

  void Init() override;
  void UpdateWithRow() override;
  void SetRewardsBeforeAnimation() override;
  void SetRewardsAfterAnimation() override;
  void UpdateWithDataAfterAnim() override;
  void UpdateRankWithDataAfterAnim() override;
  // Raises for a currency other than magic and piggy bank.
  void SetRewardsForRank(int rank);

  platform::SceneObject* backgroundMeT = nullptr;
  platform::SceneObject* backgroundOpponentT = nullptr;
  platform::SceneObject* meRibbonBackT = nullptr;
  platform::SceneObject* meRibbonFrontT = nullptr;
  platform::SceneObject* singleRewardMagicGO = nullptr;
  platform::Text* singleRewardMagicText = nullptr;
  platform::SceneObject* singleRewardPiggyBankGO = nullptr;
  platform::Text* singleRewardPiggyBankText = nullptr;
};

class LeaderboardTournamentElements : public OrlunLeaderboardElements {
 public:
  std::string Feature() const override;
};

class LeaderboardTournamentLandmarksElements : public OrlunLeaderboardLandmarksElements {
 public:
  std::string Feature() const override;
};

// The no-wins panel of the tournament board; it shows its no-data part after a failed ranks call.
class LeaderboardTournamentNoWins : public OrlunLeaderboardNoWins {
 public:
  LeaderboardRankRowViewModel* AddFirstPlaceRow(const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) override;
  std::string Feature() const override;
  platform::SceneObject* noWinsContainer = nullptr;
  platform::SceneObject* noDataContainer = nullptr;
};

// The weekly tournament board: the landmark list re-skinned, without the info panel, handing the
// tournament modal the user's avatar and score objects for their flight.
class LeaderboardTournamentLandmarksRanksViewModel : public OrlunLeaderboardLandmarksRanksViewModel {
 public:
  static constexpr const char* kFeature = "LeaderboardTournament";
  static constexpr const char* kAvatarSlot = "AvatarSlot";
  static constexpr const char* kScoreRight = "ScoreRight";

  std::string Feature() const override { return kFeature; }
  void AddLeaderboardInfo() override {}
  Layout LayoutConstants() const override;
  OrlunLeaderboardLandmarksElements* LandmarksElementsOf(platform::SceneObject* object) const override;
  platform::SceneObject* GetUserAvatarGO() override;
  platform::SceneObject* GetUserScoreGO() override;
  void SetUserAvatarVisibility(bool visible) override;
};

}  // namespace Quenfold
