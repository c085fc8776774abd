#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace platform {
class Text;
}

namespace Quenfold {

class BaseAvatarView;
class LeaderboardBase;
class Player;

// One row of a leaderboard list: rank, points, name and avatar of a player, drawn for the user or
// for another player. The list moves and scales its container during a rank change.
class LeaderboardRankRowViewModel : public QFBehaviour {
 public:
  static constexpr const char* kRankNumber = "RankNumber";
  static constexpr const char* kPointsNumber = "TournamentsNumber";
  static constexpr const char* kUserName = "UserName";
  static constexpr const char* kAvatarHolder = "winner";

  virtual void Init();
  void AttachModel(std::shared_ptr<LeaderboardRanksRow> row);
  bool HasModel() const { return myRow != nullptr; }
  const std::shared_ptr<LeaderboardRanksRow>& GetModel() const { return myRow; }
  void SetVisibility(bool visible);
  int GetOrderBeforeAnimation() const { return myRow ? myRow->orderInModalBeforeAnim : 0; }
  virtual void UpdateWithRow();
  virtual void UpdateWithDataAfterAnim();
  virtual void UpdateRankWithDataAfterAnim();
  virtual void UpdatePointsWithDataAfterAnim();
  virtual platform::SceneObject* GetContainer();
  virtual void Release();

  int orderInModalAfterAnim = 0;
  platform::SpriteRef backgroundForOpponent;
  platform::SpriteRef backgroundForUser;
  LeaderboardBase* ldb = nullptr;
  std::shared_ptr<LeaderboardRanksRow> myRow;
  platform::Text* rankNumber = nullptr;
  platform::Text* pointsNumber = nullptr;
  platform::Text* nameText = nullptr;
  BaseAvatarView* avatar = nullptr;
  platform::SceneObject* avatarHolder = nullptr;
  platform::SceneObject* container = nullptr;

  // The signed-in user's player, none without a user manager.
  static Player* UserPlayer();
  // The user's name as a row shows it: a user without a name of their own gets the default name in
  // the player's language, not its key.
  static std::string UserName(const Player& user);

 protected:
  void OnDestroy() override;
  // Subscribes once to the leaderboard manager's announcement.
  void ListenForManager();
  // An avatar from the pool under `parent`; none when the build has no avatar template.
  BaseAvatarView* SpawnAvatar(platform::SceneObject* parent);
  void ShowPlayer(const std::shared_ptr<LeaderboardRanksRow>& row);

 private:
  bool listening_ = false;
};

// The short list of leaderboard rows around the user inside a leaderboard modal: no data, no wins
// or the rows, and the rank change that slides the rows from their old slots to their new ones.
class LeaderboardRanksViewModel : public QFBehaviour {
 public:
  using Event = std::vector<std::function<void()>>;

  static constexpr const char* kElements = "Elements";
  static constexpr const char* kErrorNoWins = "ErrorNoWins";
  static constexpr const char* kErrorNoData = "ErrorNoData";
  static constexpr const char* kHighlight = "Highlight";
  static constexpr const char* kWin = "Win";
  static constexpr const char* kHighlightAnimation = "HIGHLIGHT_RANKS_UP";
  static constexpr const char* kRanksInAnimation = "RANKS_IN";
  static constexpr const char* kNoManager = "LDB noone responded to provider LeaderboardBase";
  static constexpr const char* kNoUserRowView = "Cannot find userRowView SetUserAvatarVisibility";
  static constexpr int availableNrOfAvatars = 4;

  virtual void Init();
  virtual void AtLeaderboardManager(LeaderboardBase* manager);
  virtual void AutoUpdate();
  virtual void ShowErrorNoData();
  virtual void ShowErrorNoWins();
  virtual void ShowElements();
  bool IsErrorNoDataActiveOnScreen() const;
  bool IsErrorNoWinsActiveOnScreen() const;
  bool HasRankUpAnimation();
  bool HasInAnimationForRankUp();
  void TriggerInAnimationIfARankUp();
  virtual void TriggerSlotDragAnimation();
  virtual void TriggerSlotDragAnimationForRows(const LeaderboardRows& rows);
  void SparkleMe();
  void ChangeParentForRowsToSwipe(platform::SceneObject* frontTransform);
  void SwipeAnimationFinished();
  std::optional<platform::Vector3> GetUserAvatarOriginalPosition() const;
  virtual void SetUserAvatarVisibility(bool visible);
  virtual platform::SceneObject* GetUserAvatarGO();
  virtual platform::SceneObject* GetUserScoreGO();
  bool HasLastWeekData();
  int GetLastWeekRank();
  std::int64_t GetLastWeekTournamentsCount();
  void DetachListeners();
  void Release();

  LeaderboardBase* ldb() const { return ldb_; }
  // The held ranks of the current kind, none without a manager or ranks.
  std::shared_ptr<LeaderboardRanksServerData> HeldRanks();
  LeaderboardTypes::Types CurrentType();
  int RunningAnimations() const { return static_cast<int>(activeAnimations.size()); }

  platform::SceneObject* elements = nullptr;
  platform::SceneObject* errorNoWins = nullptr;
  platform::SceneObject* errorNoData = nullptr;
  platform::SceneObject* highlightObject = nullptr;
  platform::SceneObject* winOnlyUIElements = nullptr;
  platform::SceneObject* parentForSwipeRows = nullptr;
  bool hadSwipeAnimation = false;
  ILeaderboardTypes* ldbTypesManager = nullptr;
  std::map<int, LeaderboardRankRowViewModel*> slotsByOrderAfterAnim;
  std::map<int, platform::Vector3> slotsOriginalLocalPositions;
  std::vector<platform::Vector3> slotsAvatarsFinalPositions{
      {-121.4f, 566.0f, 0.0f}, {-121.4f, 292.8f, 0.0f}, {-121.4f, 22.2f, 0.0f}};
  std::vector<int> defaultAvatarIndexesNotUsed;
  std::vector<platform::Sequence> activeAnimations;
  Event AtSlotAnimationsFinished;
  Event AtEnterAnimationFinished;
  Event AtExitAnimationFinished;
  std::shared_ptr<LeaderboardRanksRow> userRow;
  LeaderboardRankRowViewModel* userRowView = nullptr;

  static void Raise(const Event& event);

 protected:
  void OnDestroy() override;
  virtual void PrearrangeSlotsPosition();
  // The next of the three pictures the user does not have, then again.
  int GetUniqueDefaultAvatar();
  void GiveDefaultAvatar(const std::shared_ptr<LeaderboardRanksRow>& row);
  // The bus every subscription of the view goes through.
  IEventBus& Bus();
  void SubscribeToManager();
  void ForwardAnimationCallbacks(platform::SceneObject* under);
  void RecordRowView(LeaderboardRankRowViewModel* view);
  platform::Vector3 SlotPosition(int order) const;
  // A finished sequence: its row shows the values after the animation and the last one raises.
  void SlotDragAnimationFinished(const platform::Sequence& sequence, LeaderboardRankRowViewModel* rowView);
  // A callback that runs only while this view lives and logs what it throws.
  std::function<void()> Guarded(std::function<void()> action);

  LeaderboardBase* ldb_ = nullptr;

 private:
  bool subscribed_ = false;
  bool forwarded_ = false;
};

}  // namespace Quenfold
