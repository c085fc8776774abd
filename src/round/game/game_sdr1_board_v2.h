#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "round/game/game_klondike_base.h"
#include "round/shuffle_model.h"
#include "round/game/igame_recycler.h"
#include "round/game/igame_starter.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class ButtonManager;
class Player;
namespace BoardV2 {
class BlockerAnimator;
class MultipleSolitaireBoardManagers;
}  // namespace BoardV2

// The head-to-head round driver, the one driver whose round the live tournament score follows. It
// reads the pairing and the deal from the tournament (or the practice match), builds the boards of
// the user and the computer opponent over several frames, all dealt from one deal and sharing one
// end of round, places their views and widgets into the game screen's slots, starts the round
// once both the boards and the game screen are ready, locks touches while the round is paused or
// over and lets the boards go when the screen does.
class GameSDR1BoardV2 : public GameKlondikeBase, public IGameRecycler, public IGameStarter {
 public:
  static constexpr const char* kTouchInputLayerName = "TouchInputLayer";
  static constexpr float kFastDrawClickerDelay = 4.0f;
  static constexpr const char* kNoBoardViewMessage = "Could not find board view for model!";
  static constexpr const char* kNoUserBoardMessage = "Could not find user board model!";
  static constexpr const char* kNoOpponentBoardMessage = "Could not find opponent board model!";
  // Followed by the player's text form.
  static constexpr const char* kNoPlayerBoardMessage = "Could not find board model for user: ";
  static constexpr const char* kNoPlayersMessage =
      "Please make sure you call GetAllPlayers after board Init and before game finished!";
  static constexpr const char* kBoardFeature = "PlayerBoard";
  static constexpr const char* kUserBoardResource = "SolitaireBoard";
  static constexpr const char* kOpponentBoardResource = "SolitaireBoardOpponent";
  // Followed by the step and its error.
  static constexpr const char* kSetUpFailedMessage = "The head-to-head set-up failed at ";

  // The round's players (user or not, in the pairing's order) and its deal.
  struct Pairing {
    std::vector<Player*> players;
    ShuffleModel deal;
  };

  GameSDR1BoardV2();
  ~GameSDR1BoardV2() override;

  // Forwards the user's give-up to the boards' shared end of round.
  void UserForfeit() override;
  // Only the magnet: the head-to-head round plays no other deal modifier.
  std::vector<ShuffleModifiers> GetModifiers() const override;
  RoundPhase Phase() const override { return phase_; }
  // Also tells every board.
  void SetPhase(RoundPhase phase) override;
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override;
  BoardV2::SolitaireBoardModel* GetUserBoard() override;
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) override;
  BoardV2::SolitaireBoardModel* GetOpponentBoard();
  std::vector<BoardV2::SolitaireBoardModel*> GetAllBoardModels() const;
  // The opponents, then the user; empty (logged) before the pairing was read.
  std::vector<Player*> GetAllPlayers() const;

  // The game screen's modal has been shown.
  void StartGame() override;
  // The user board's cards have faded in.
  void InAnimationFinished();

  // The board of one player dealt from `deal`: the user's carries the player aids, any other is
  // played by the opponent engine. Every board's player takes the user's level.
  std::unique_ptr<BoardV2::SolitaireBoardModel> BuildBoard(Player* player, std::int32_t deal);
  // The components of layers above this one, added at their place in BuildBoard.
  struct BoardKit {
    // The current pairing of the tournament, or the practice match's; none when neither is set.
    std::function<std::optional<Pairing>(BaseTournamentManager&)> pairing;
    std::function<void(BoardV2::SolitaireBoardModel&)> userSound;
    std::function<void(BoardV2::SolitaireBoardModel&)> opponentEngine;
    std::function<void(BoardV2::SolitaireBoardModel&)> opponentSound;
  };
  static BoardKit& Kit();

  // The tournament manager was announced: a round of its current pairing (or of the practice
  // match) is set up.
  void AtTournamentManager(BaseTournamentManager* manager);
  // Builds both boards of the pairing over several frames, then fades the cards in.
  platform::Routine StartInit(Pairing pairing);
  bool InitStarted() const { return initStarted_; }

  // A board built for `player` and its view join the round, user first.
  void AddBoard(std::unique_ptr<BoardV2::SolitaireBoardModel> board, SolitaireBoardView* view, Player* player);
  // One set of shared managers (bonus, end of round, scores) for all boards made so far.
  void ShareManagers();
  // Follows the user board's touch-lock requests, auto-win and input blocker.
  void SubscribeToUserBoard();

  std::vector<platform::SceneObject*> GetGOToRelease() override;
  void ClearGOToReleaseList() override { goToRelease.clear(); }
  // Releases the shared managers once, every board, then the views' pooled objects.
  void RecycleBoardV2() override;

  // Bound to the button of the balance info blocker: the open bubble closes itself.
  void OnBalanceHolderBlockerClick();
  // Enables or disables the touch layer's raycast picture, which swallows every touch.
  void SetTouchInputLocked(bool locked);
  bool TouchInputLocked() const;

  // Developers' aid: four seconds after it starts, taps the top card of the user's draw pile every
  // frame the touch layer lets touches through, until the pile is empty.
  platform::Routine FastDrawClicker();
  void StartFastDrawClicker();
  void StopFastDrawClicker();

  bool dealWasDone = false;
  bool gameStarted = false;
  bool gamePaused = false;
  bool gameModalReady = false;
  bool playersAndBoardReady = false;

  // Set by the game screen's template: where the user's board view goes and the layers its cards
  // move in, and where the opponent's goes. The driver's own object when unset.
  platform::Handle<platform::SceneObject> userBoardContainer;
  platform::Handle<platform::SceneObject> opponentBoardContainer;
  platform::Handle<BoardV2::BlockerAnimator> animationBlocker;
  platform::Handle<platform::SceneObject> animationContainer;
  platform::RectTransform* tableauContainer = nullptr;

  BaseTournamentManager* tournamentManager = nullptr;
  platform::Handle<ButtonManager> buttonManager;
  platform::Handle<platform::SceneObject> balanceInfoBubbleBlocker;
  platform::Handle<platform::SceneObject> touchInputLayer;
  // Players whose boards are built, user first.
  std::vector<Player*> players;
  Player* user = nullptr;
  std::vector<Player*> opponents;
  std::vector<platform::Handle<platform::SceneObject>> goToRelease;
  std::vector<std::unique_ptr<BoardV2::SolitaireBoardModel>> boardModels;
  std::vector<platform::Handle<SolitaireBoardView>> boardViews;
  std::unique_ptr<BoardV2::MultipleSolitaireBoardManagers> sharedManagers;

 protected:
  void Start() override;
  void OnDestroy() override;
  void ReleaseBoards() override;

 private:
  IEventBus& Bus() const;
  platform::Routine InitPlayer(Player* player, std::int32_t deal);
  platform::Routine InitBoardPrefabs(std::size_t index);
  platform::Routine InitPowerUps(std::size_t index);
  void AttachAvatar(std::size_t index);
  void AttachSharedWidgets();
  void FinishInit();
  // A placed object of this round, given back to the pool when the screen goes.
  void Keep(platform::SceneObject* object);
  void TryStartGame();
  void AtGameFinished();
  void ShowBalanceBlocker(bool shown);

  RoundPhase phase_ = RoundPhase::NotDealt;
  bool initStarted_ = false;
  const char* setUpStep_ = "";
  bool released_ = false;
  platform::RoutineId fastDrawClicker_ = 0;
  BoardV2::SolitaireBoardModel* subscribedBoard_ = nullptr;
};

}  // namespace Quenfold
