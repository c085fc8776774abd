#pragma once

#include <memory>
#include <string>
#include <vector>

#include "leaderboards/views/orlun_leaderboard_ranks_view_model.h"

namespace Quenfold {

class OrlunLeaderboardLandmarksRanksServerData;

// The landmark row area: the new neighbourhood's holder above, the old one (with the passed
// landmark) below.
class OrlunLeaderboardLandmarksElements : public OrlunLeaderboardElements {
 public:
  static constexpr const char* kHolder = "leaderboard_landmarks_holder";
  static constexpr const char* kHolderTopFour = "leaderboard_landmarks_holder_top_four";

  void AddRankRowsBasedOnData(int startOrderInModal, int numberOfRows, bool userInTopFourBefore, bool userInTopFourAfter,
                              const RowsCallback& callback);
  virtual void AddRowContainers();
  virtual void AddRowIntoContainer(platform::SceneObject* container, int startOrderInModal, const std::string& slotName);
  bool IsUserInTopFourBefore() const { return userInTopFourBefore; }
  bool IsUserInTopFourAfter() const { return userInTopFourAfter; }

  std::vector<LeaderboardRankRowViewModel*> rankRowViewModelList;
  platform::SceneObject* afterRanksContainer = nullptr;
  platform::SceneObject* beforeRanksContainer = nullptr;
  bool userInTopFourBefore = false;
  bool userInTopFourAfter = false;
};

// The Orlun list that shows a passed landmark: the user's row climbs out of the old neighbourhood
// past the landmark into the new one while the list scrolls.
class OrlunLeaderboardLandmarksRanksViewModel : public OrlunLeaderboardRanksViewModel {
 public:
  void AtLeaderboardManager(LeaderboardBase* manager) override { OrlunLeaderboardRanksViewModel::AtLeaderboardManager(manager); }
  virtual bool HasLandmarkAnimation();
  virtual void SetLandmarksAnimationPositions();
  virtual platform::SceneObject* GetAnimationContainer();
  virtual bool IsUserInTopFourAfterLandmarkAnimation();
  virtual void DoLandmarksAnimation(const LeaderboardRows& ranksToAnimate);
  virtual void ShowLandmarksElements();
  void TriggerSlotDragAnimation() override;
  void TriggerSlotDragAnimationForRows(const LeaderboardRows& rows) override;
  void AutoUpdate() override;
  void ShowElements() override;
  void ShowElementsTopFour() override;
  void SetRankRowViewsOrderAndPosition(OrlunLeaderboardElements* leaderboardElements, int startOrderInModal,
                                       int numberOfRows) override;
  void ResetRankUpdatedDifferences() override;
  void AddLeaderboardNoWins(const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow) override;

  // The layout of the landmark animation; the tournament list has its own numbers.
  struct Layout {
    platform::Vector3 offsetTopFour{0.0f, 60.0f, 0.0f};
    platform::Vector3 oneCellOffsetBefore{0.0f, 243.0f, 0.0f};
    platform::Vector3 containerAfterAnimation{0.0f, -1100.0f, 0.0f};
    platform::Vector3 landmarkPassStop{0.0f, 700.0f, 0.0f};
    platform::Vector3 moveToLocalPos{0.0f, 950.0f, 0.0f};
    platform::Vector3 containerLandmarkStop{0.0f, -550.0f, 0.0f};
  };
  virtual Layout LayoutConstants() const { return Layout{}; }
  // The landmark row area's component, when it is this view's kind.
  virtual OrlunLeaderboardLandmarksElements* LandmarksElementsOf(platform::SceneObject* object) const;

  platform::Vector3 growScale{};
  platform::Vector3 offsetTopFour{};
  platform::Vector3 oneCellOffsetBefore{};
  platform::Vector3 containerAfterAnimation{};
  platform::Vector3 landmarkPassStop{};
  platform::Vector3 moveToLocalPos{};
  platform::Vector3 containerLandmarkStop{};

 protected:
  void PrearrangeSlotsPosition() override;
  std::shared_ptr<OrlunLeaderboardLandmarksRanksServerData> LandmarkData();
  bool UsesLandmarkBinding();
  LeaderboardRankRowViewModel* landmarkUserView_ = nullptr;
  std::vector<LeaderboardRankRowViewModel*> steppingViews_;
};

}  // namespace Quenfold
