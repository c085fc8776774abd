#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
class ParticleSystem;
}  // namespace platform

namespace Quenfold {

class DashboardEventsManager;
class OrlunLeaderboardRewardsQFModule;

// The avatar of an Orlun row: a landmark player wears a mask and a badge.
class OrlunAvatarView : public QFBehaviour {
 public:
  void SetLandmarkUI(bool isLandmarkUser);
  platform::SceneObject* landmarkMask = nullptr;
  platform::SceneObject* landmarkBadge = nullptr;
};

// One row of the Orlun lists: rank, grouped points, name, the reward of the rank, a crown for the
// first rank and a landmark look for the board's first-place row.
class OrlunLeaderboardRankRowViewModel : public LeaderboardRankRowViewModel {
 public:
  static constexpr const char* kAvatarSlot = "slot_ldb_rank_avatar";
  static constexpr const char* kMultiboost = "multiboost";
  static constexpr const char* kNoRewardsModule = "OrlunLeaderboardRewardsQFModule is NULL";
  static constexpr const char* kNoEventsManager =
      "No dashboard events manager: the leaderboard rows show no live event's rewards";
  static constexpr const char* kNoRow = "myRow is null when trying to update points in leaderboard animation!";

  void Init() override;
  void UpdateWithRow() override;
  void UpdateWithDataAfterAnim() override;
  void UpdateRankWithDataAfterAnim() override;
  void UpdatePointsWithDataAfterAnim() override;
  virtual void SetRewardsBeforeAnimation();
  virtual void SetRewardsAfterAnimation();
  virtual int GetSecondaryRewardForRank(int rank);
  virtual void SetSecondaryRewardIcon();
  void SetLandmarkRow(bool isLandmarkRow) { landmarkRow = isLandmarkRow; }

  platform::Text* rankText = nullptr;
  platform::Text* scoreText = nullptr;
  platform::Text* playerNameText = nullptr;
  platform::Image* backgroundImage = nullptr;
  platform::Image* backgroundImageFirstPlace = nullptr;
  platform::SceneObject* crownHolder = nullptr;
  platform::ParticleSystem* particleAnimation = nullptr;
  platform::SceneObject* singleRewardContainer = nullptr;
  platform::Text* singleRewardText = nullptr;
  platform::Image* singleRewardIcon = nullptr;
  platform::SceneObject* multipleRewardsContainer = nullptr;
  platform::Text* firstRewardText = nullptr;
  platform::Image* firstRewardIcon = nullptr;
  platform::Text* secondRewardText = nullptr;
  platform::Image* secondRewardIcon = nullptr;
  platform::SpriteRef magicSprite;
  platform::SpriteRef multiplierSprite;
  bool landmarkRow = false;
  // A template whose row has no image of its own tints the background for the user and the others.
  std::optional<platform::Color> backgroundColorForUser;
  std::optional<platform::Color> backgroundColorForOpponent;
  float textAnimationScaleTo = 1.3f;
  float textAnimationDuration = 0.75f;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  OrlunLeaderboardRewardsQFModule* orlRewardsQFModule = nullptr;

 protected:
  void SetRewards(int rank, int amount);
  // Scales the text up and back, as the user's new values arrive.
  void Pulse(platform::Text* text);
  bool LandmarkLook() const;
  void AttachAvatar();
  bool eventsListening_ = false;
};

// The row area of an Orlun list: builds "rank_row" templates into its slots "rank_row_1" to "_4".
class OrlunLeaderboardElements : public QFBehaviour {
 public:
  using RowsCallback = std::function<void(const std::vector<LeaderboardRankRowViewModel*>&)>;
  virtual void AddRankRows(int startOrderInModal, int numberOfRows, const RowsCallback& callback);
  // The feature whose "rank_row" the area builds.
  virtual std::string Feature() const;
};

// The panel shown while the user has no row: the first-place row on its own.
class OrlunLeaderboardNoWins : public QFBehaviour {
 public:
  static constexpr const char* kRowSlot = "rank_row_no_wins";
  virtual LeaderboardRankRowViewModel* AddFirstPlaceRow(const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow);
  virtual std::string Feature() const;
};

// The four-row list of the Orlun boards; its parts are templates attached into named slots.
class OrlunLeaderboardRanksViewModel : public LeaderboardRanksViewModel {
 public:
  static constexpr const char* kFeature = "OrlunLeaderboard";
  static constexpr const char* kElements = "leaderboard_elemets";
  static constexpr const char* kElementsTopFour = "leaderboard_elemets_top_four";
  static constexpr const char* kLandmarksElements = "leaderboard_landmarks_elemets";
  static constexpr const char* kNoWins = "leaderboard_no_wins";
  static constexpr const char* kNoData = "leaderboard_no_data";
  static constexpr const char* kInfo = "leaderboard_info";
  static constexpr const char* kRankRow = "rank_row";

  void Init() override;
  void AtLeaderboardManager(LeaderboardBase* manager) override;
  void AutoUpdate() override;
  void ShowErrorNoData() override;
  void ShowErrorNoWins() override;
  void ShowElements() override;
  virtual void ShowElementsTopFour();
  void TriggerSlotDragAnimation() override;
  void TriggerSlotDragAnimationForRows(const LeaderboardRows& rows) override;
  virtual void PrearrangeSingleSlot(const std::shared_ptr<LeaderboardRanksRow>& row, LeaderboardRankRowViewModel* rowView,
                                    int order, bool landmarkRow);
  virtual void ResetRankUpdatedDifferences();
  virtual void AddLeaderboardInfo();
  virtual void AddLeaderboardErrorNoData();
  virtual void AddLeaderboardNoWins(const std::shared_ptr<LeaderboardRanksRow>& firstPlaceRanksRow);
  virtual void AddElements(const std::string& prefabSlug);
  virtual void SetRankRowViewsOrderAndPosition(OrlunLeaderboardElements* leaderboardElements, int startOrderInModal,
                                               int numberOfRows);
  void RemoveElement(const std::string& prefabSlug);

  // The feature of the attached parts; the tournament list has its own.
  virtual std::string Feature() const { return kFeature; }

  bool autoPlayAnimationAtStart = false;
  float waitDuration = 0.5f;
  float growDuration = 0.28f;
  float shrinkDuration = 0.07f;
  float textAnimationDuration = 0.75f;
  float opponentMoveDuration = 0.3f;
  float growScaleFactor = 1.2f;
  float delayBeforeShowingTheNewRank = 0.5f;
  bool autoPlayAnimationAtUpdate = false;
  platform::SceneObject* leaderboardInfoGO = nullptr;
  platform::SceneObject* leaderboardElementsGO = nullptr;

 protected:
  void PrearrangeSlotsPosition() override;
  // Attaches a part of the view's feature into the slot of its name under the view.
  void Attach(const std::string& prefabSlug, std::function<void(platform::SceneObject*)> setup);
  void Attach(const std::string& prefabSlug, const std::string& slot, platform::SceneObject* under,
              std::function<void(platform::SceneObject*)> setup);
  void FillRowViewsWithData(const std::vector<LeaderboardRankRowViewModel*>& rankRowViewList);
  // The first-place row when the held data is Orlun data.
  std::shared_ptr<LeaderboardRanksRow> FirstPlaceRow();
  LeaderboardRows HeldRows4();
  // The user's sequence and the others' of the Orlun slide, each ending with the shared finish.
  void AnimateOrlunRows(const LeaderboardRows& rows);
  void ForgetParts();
  // A part attached by this view is gone when its object is.
  platform::Handle<platform::SceneObject> infoHandle_, elementsHandle_, noDataHandle_, noWinsHandle_;
  void SyncParts();

 private:
  bool orlunSubscribed_ = false;
};

}  // namespace Quenfold
