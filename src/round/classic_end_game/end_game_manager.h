#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "core/base/qf_model.h"
#include "platform/tween/tween.h"

namespace Quenfold {
class IEventBus;
class IRoundPlayer;
class Player;
namespace Navigation {
class Node;
}
namespace QFIAP {
class ShopModel;
}
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

class EndGameResult;

// Ends a round of the classic tournament game: hands every player's board a private end-of-round
// bus, starts the countdown when a player gets stuck, ends the round when everyone is stuck or the
// stuck user is last, offers the narrow-loss shop first, and pauses the round around modals, shops
// and application pauses. Owned by the round driver, one per round.
//
// A round closes once: after its BeforeStopGame, finish, stuck, countdown and forfeit reports are
// logged and change nothing.
class EndGameManager : public QFModel {
 public:
  static constexpr float kStopDelay = 1.5f;
  static constexpr const char* kNoLocalPlayerMessage = "EndGameManager: the round has no local player";
  static constexpr const char* kClosedMessage = "EndGameManager: the round is closing, ignored ";

  explicit EndGameManager(std::vector<Player*> players);
  ~EndGameManager() override;
  EndGameManager(const EndGameManager&) = delete;
  EndGameManager& operator=(const EndGameManager&) = delete;

  // The user gave up: BeforeStopGame with a forfeit at once, the round stops 1.5 s later.
  void UserForfeit();

  bool CheckIfTheGameShouldEndWhenUserGotStuck(const IRoundPlayer* user);
  bool CheckLocalPlayerIsOnTheLastPlace() const;

  std::vector<Player*> allPlayers;
  std::shared_ptr<IEventBus> bus;
  std::int32_t numberOfstuckPlayers = 0;
  bool timerAlreadyStarted = false;
  bool hasFaceDownCards = false;
  std::int32_t numberOfFaceDownCards = 0;
  bool modalIsOpened = false;
  bool gameFinished = false;
  bool userBoughtNarrowLossTime = false;
  bool endGameWhenUserGetsStuckInLastPlace = true;
  std::shared_ptr<IEventBus> boardBus;
  // BeforeStopGame went out: the round's end is settled.
  bool closing = false;
  bool stopped = false;

 private:
  void OnFinishedGame();
  void OnUserGotStuck(BoardChannel::UserGotStuck& e);
  void OnEndGameTimerFinished();
  void On20SecondsFinished();
  void AtAfterCardsReachedDestination(BoardChannel::AfterCardsReachedDestination& e);
  void AtStartGame(const std::shared_ptr<IEventBus>& userBoardBus);
  void AtTopModalChanged(Navigation::Node* node);
  void AtNewModalOpened();
  void AtGameModalResumed();
  void CheckIfGameFinished();
  void AtShopModalOpened(const QFIAP::ShopModel* shop);
  void AtShopModalFinished(const QFIAP::ShopModel* shop, bool purchased);
  void OnApplicationPaused();
  void OnApplicationResumed();

  void FindTheWinner(bool fullTimeElapsed);
  void Close(std::shared_ptr<EndGameResult> result, bool fullTimeElapsed, bool rebuild);
  void StopTheGame(const std::shared_ptr<EndGameResult>& result);
  void RemoveListeners();
  // True, with a log, once the round is closing.
  bool Closed(const char* report) const;

  std::shared_ptr<EndGameResult> BuildResult(bool fullTimeElapsed) const;
  Player* LocalPlayer() const;
  bool IsLocalPlayer(const IRoundPlayer* user) const;
  static std::shared_ptr<IEventBus> BoardBusOf(const Player* player);

  platform::Sequence closeSequence_;
};

}  // namespace Quenfold::RAVazuruzud
