/*
 * Declares the base bracket screen and the cell type it fills. The public virtual routines are the
 * steps a subclass can extend: MyCustomInit for setup, StartTheDo for the show,
 * WaitMatchAndAnimateWinner for when a winner leaves, GenerateAvatarCloneAndAnimate for the flight
 * and WaitAndClose for the end. Cells sit in a map keyed by round number. Durations are looked up
 * by name, so the timing tables and their readers must agree on the keys.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class BaseTournamentManager;
class Player;
class PlayerMatch;
class TournamentModel;
class TreeAvatarSlotHandler;
class TreeBracketManager;
class TweenPositionAnimator;
// This opaque declaration fixes the underlying type to int, so the full definition must not name a
// different one.
enum class TournamentType;
namespace RAVazuruzud {
class AvatarView;
}

// One match of one round in the bracket: its pairing, its two slots and their avatars, and the
// cells of the previous round whose winners come into it.
struct PlayerMatchInTree {
  // Cells are stored by value in the vectors of playerMatchesTreeByRound. A plain pointer into
  // such a vector dangles once the vector grows and moves its cells.
  PlayerMatchInTree* previousMatch1 = nullptr;
  PlayerMatchInTree* previousMatch2 = nullptr;
  // The cell shares ownership of the match, but the handler and avatar pointers below own nothing:
  // copying or destroying a cell leaves those objects as they are.
  std::shared_ptr<PlayerMatch> match;
  TreeAvatarSlotHandler* treeAvatarSlotHandler1 = nullptr;
  TreeAvatarSlotHandler* treeAvatarSlotHandler2 = nullptr;
  RAVazuruzud::AvatarView* avatarView1 = nullptr;
  RAVazuruzud::AvatarView* avatarView2 = nullptr;
};

// The bracket: builds the slots of the three rounds and the cup, fills them from the current
// tournament and plays the round's animation (players found, winners flying on, the winner to the
// cup), then asks its modal to close.
class TreeViewModel : public QFBehaviour {
 public:
  using AtFinish = std::function<void(bool)>;
  using Timings = std::map<std::string, float>;

  static constexpr const char* kTree = "TourneyTree";
  static constexpr const char* kAnimations = "TourneyTree/Animations";
  static constexpr const char* kWinner = "TourneyTree/Winner";
  static constexpr const char* kWinnerLeftPosition = "TourneyTree/WinnerLeftPosition";
  static constexpr const char* kCup = "TourneyTree/Winner/round4_player0/Cup";
  // The last part of this path repeats kCupSlotName, so the two must be renamed together.
  static constexpr const char* kCupSlot = "TourneyTree/Winner/round4_player0/round4_player0_tree_slot";
  static constexpr const char* kCupBracketIn = "TourneyTree/Winner/round4_player0/round4_player0_bracket_in";
  static constexpr const char* kCupSlotName = "round4_player0_tree_slot";
  static constexpr const char* kWinnerFinalPosition = "WinnerFinalPosition";
  static constexpr const char* kUserAvatarId = "user_avatar";
  static constexpr const char* kOpponentAvatarId = "opponent_avatar";
  static constexpr const char* kNoTournament = "TVM cannot get current tournament";
  static constexpr const char* kNotClassic = "TVM current tournament is not a classic tournament";
  static constexpr const char* kMalformed = "Tree prefab malformed, cannot find ";
  static constexpr const char* kMalformedHandler = "Tree prefab malformed, cannot find component TreeAvatarSlotHandler  on ";
  static constexpr const char* kUnknownRound = "TVM + Does not know what to do with round";
  static constexpr const char* kLateLanding = "Avatar animation finished after tree was destroyed!";

  // Subclass code reads "winner_duration" from this table with at(), which throws if the key is
  // gone.
  static const Timings& NormalTimings();
  static const Timings& FasterTimings();
  // "TourneyTree/Round2/round2_player3/round2_player3_tree_slot".
  static std::string SlotPath(int round, int player);

  TreeViewModel();
  ~TreeViewModel() override;

  platform::Routine Init();
  int GetCurrentRound() const;
  bool HasFinishedTournament() const;
  TournamentType GetTournamentType() const;
  float GetAnimationTiming(const std::string& name) const;
  // A uniform draw between the two named bounds, never below 0.
  float RandomTiming(const char* lower, const char* upper) const;

  virtual platform::Routine MyCustomInit();
  virtual platform::Routine StartTheDo();
  virtual void AnimateWinnersBetweenRounds(int newRound);
  // The callback travels with the flight: the quest subclass may keep it for a while, then moves
  // it into GenerateAvatarCloneAndAnimate.
  virtual platform::Routine WaitMatchAndAnimateWinner(RAVazuruzud::AvatarView* avatarToAnimate,
                                                      RAVazuruzud::AvatarView* avatarEnd, AtFinish callback,
                                                      bool isLocalPlayerMatch, int round);
  virtual void GenerateAvatarCloneAndAnimate(RAVazuruzud::AvatarView* avatarToAnimate,
                                             RAVazuruzud::AvatarView* avatarEnd, float duration, AtFinish callback,
                                             int round);
  virtual platform::Routine WaitAndClose();

  // at() throws std::out_of_range for a round with no entry in the map, and the returned reference
  // is good only as long as that entry exists.
  const std::vector<PlayerMatchInTree>& Cells(int round) const { return playerMatchesTreeByRound.at(round); }
  RAVazuruzud::AvatarView* WinnerAvatar() const { return winnerAvatar; }
  // Set by the modal or the launcher: called when the screen is done.
  std::function<void()> onFinished;

  bool useDummyData = false;
  int dummyRound = 2;
  bool complicatedAvatarAnimation = false;
  bool addRibbon = true;
  platform::SceneObject* winnerGO = nullptr;
  platform::SceneObject* winnerFinalPositionContainer = nullptr;
  Timings animationTimings;
  Timings fasterAnimationTimings;
  std::map<int, std::vector<PlayerMatchInTree>> playerMatchesTreeByRound;
  platform::SceneObject* animationsChild = nullptr;
  // With the default 3, the quest subclass treats a dummy bracket as over when the current round
  // is 4.
  int maxRounds = 3;
  TournamentModel* tournament = nullptr;
  RAVazuruzud::AvatarView* winnerAvatar = nullptr;
  TreeBracketManager* bracketManager = nullptr;
  TweenPositionAnimator* treePositionAnimator = nullptr;
  bool isWithTransition = false;
  bool shouldScroll = true;
  // The resource of the pooled avatar template of the feature "Avatar".
  std::string avatarResource;

 protected:
  void OnDestroy() override;

  std::vector<std::shared_ptr<PlayerMatch>> MatchesOf(int round) const;
  RAVazuruzud::AvatarView* GenerateAvatarForPlayer(Player* player, platform::SceneObject* slot);
  platform::Routine PopulateMatchTree();
  void PopulateRoundAvatars(int round, bool loadingForRound1);
  void AnimateWinnerToCup();
  platform::Routine FadeOutTreeAndClose();
  void VerticalScrollAuto();
  void GenerateRibbon();
  bool UsesFasterTimings() const;
  bool IsLocal(const Player* player) const;

 private:
  void BuildDummyData();
  // Declared before dummyMatches_: members are destroyed in reverse order, so the match lists go
  // first and the players after them.
  std::vector<std::unique_ptr<Player>> dummyPlayers_;
  std::map<int, std::vector<std::shared_ptr<PlayerMatch>>> dummyMatches_;
  // A shared flag can outlive the view if something else copies the pointer, so its holder can
  // read it without touching the view.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quenfold
