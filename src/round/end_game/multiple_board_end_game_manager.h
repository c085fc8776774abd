#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_component_interfaces.h"
#include "board/model/board_channel.h"
#include "board/model/multiple_solitaire_boards_component.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class IRoundPlayer;
namespace QFIAP {
class ShopModel;
}

namespace BoardV2 {
class EndGameResultBoardV2;
class MovePayload;
class PlayerGameDataBoardV2;
}  // namespace BoardV2

// Ends a multi-board round for all its boards: a board that sent all its cards ends it at once; a
// stuck board starts the end-of-round countdown on the user's board, or ends the round when every
// board is stuck or the stuck user is last; the countdown's expiry ends it. Before the round closes
// the narrow-loss shop may sell the user more time. It pauses and resumes the round around shops
// and application pauses, and ends it as a forfeit when the user gives up.
//
// A round closes once: after its own closing is scheduled, or anyone published BeforeStopGame, end
// reports publish nothing, and a closing still waiting is dropped when another source closed it.
//
// Hears every payload of every board: while the countdown runs, an opponent's card reaching a
// foundation ends the round once the user is last.
class MultipleBoardEndGameManager : public BoardV2::MultipleSolitaireBoardsComponent,
                                    public BoardV2::IMoveCallbackListener {
 public:
  static constexpr const char* kStartEndGameTimerLog = "BoardChannel.StartEndGameTimer";
  // The wait before the closing sequence, and between its two steps.
  static constexpr float kCloseDelay = 0.5f;

  // Subscribes on every board's bus, board by board, then on the master bus.
  explicit MultipleBoardEndGameManager(std::vector<BoardV2::SolitaireBoardModel*> boardModels);
  // Stops the waits still running: they point at this manager.
  ~MultipleBoardEndGameManager() override;

  // The user gave up: BeforeStopGame with a forfeit at once, the round stops 0.5 s later.
  void UserForfeit();

  // While the countdown runs, follows the payload to the end of its animation.
  void AttachListeners(BoardV2::MovePayload& payload) override;
  void CustomRelease() override;

  // Any stuck report ends the round when this holds: every board stuck, or the stuck user last.
  bool CheckIfTheGameShouldEndWhenUserGotStuck(const IRoundPlayer* user) const;
  // The user's score is below every other board's; with no other board, true.
  bool CheckLocalPlayerIsOnTheLastPlace() const;

  bool timerAlreadyStarted = false;
  bool modalIsOpened = false;
  bool gameFinished = false;
  bool userBoughtNarrowLossTime = false;
  bool playerSendAllCards = false;
  bool gameStopped = false;
  bool endGameWhenUserGetsStuckInLastPlace = false;
  bool gamePaused = false;
  // The closing sequence is scheduled, or another source published BeforeStopGame: no end report
  // pauses, opens a shop or closes anything any more.
  bool closing = false;

 private:
  void AtPlayerSentAllCards();
  void AtUserGotStuck(BoardChannel::UserGotStuck& e);
  void On20SecondsFinished();
  void AtOpponentMovedCardToFoundation(BoardV2::MovePayload& payload);
  void AtShopModalOpened(const QFIAP::ShopModel* shop);
  void AtShopModalFinished(const QFIAP::ShopModel* shop, bool userPurchased);
  void AtGameModalResumed();
  void OnApplicationPaused();
  void OnApplicationResumed();

  void FindTheWinner(bool fullTimeElapsed);
  void AtBeforeStopGame();
  void PublishBeforeStop(const std::shared_ptr<BoardV2::EndGameResultBoardV2>& result);
  void DoEndGameSequence(std::shared_ptr<BoardV2::EndGameResultBoardV2> result, float delay);
  void StopTheGame(const std::shared_ptr<BoardV2::EndGameResultBoardV2>& result);
  void CheckIfGameFinished();
  void PauseGame();
  void ResumeGame();

  std::shared_ptr<BoardV2::EndGameResultBoardV2> BuildResult(bool fullTimeElapsed) const;
  bool IsLocalPlayer(const IRoundPlayer* user) const;
  static BoardV2::PlayerGameDataBoardV2* RoundData(const BoardV2::SolitaireBoardModel* board);
  // The longest time the animations running on the user's board still need.
  float UserBoardAnimationsTimeLeft() const;
  void Keep(platform::Sequence sequence);
  void Detach();

  std::vector<platform::Sequence> sequences_;
  bool publishingBeforeStop_ = false;
};

}  // namespace Quenfold
