/*
 * Decides when a round ends and carries the ending through. Boards report finishes, stuck players
 * and elapsed timers on a private bus, while shop, modal and application events come over the
 * master bus. Reports that end the round lead to FindTheWinner, which pauses the game and then
 * waits for an open modal, offers the shop or goes on to Close. Close announces the end, and
 * StopTheGame follows after a delay. The closing and stopped flags keep later reports out, and
 * gameFinished remembers an ending until the game screen is back.
 */
#include "round/classic_end_game/end_game_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "economy/store/iap_qf_module.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/game_node.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_managers.h"
#include "round/results/end_game_result.h"
#include "ui/tutorial/practice_nodes.h"

namespace Quenfold::RAVazuruzud {

EndGameManager::EndGameManager(std::vector<Player*> players) : allPlayers(std::move(players)) {
  endGameWhenUserGetsStuckInLastPlace = true;
  bus = EventBus::BusFactory();
  for (Player* player : allPlayers) {
    // All boards get the same bus, so a report from any of them lands in the handlers below.
    if (player && player->gameData && player->gameData->board) player->gameData->board->endGameManagerBus = bus;
  }
  bus->AddListener<BoardChannel::UserFinishedGame>(this, [this](auto&) { OnFinishedGame(); });
  bus->AddListener<BoardChannel::UserGotStuck>(this, [this](BoardChannel::UserGotStuck& e) { OnUserGotStuck(e); });
  bus->AddListener<BoardChannel::ElapsedEndGameTimer>(this, [this](auto&) { OnEndGameTimerFinished(); });

  IEventBus& master = EventBus::Instance();
  master.AddListener<ShopChannel::ShopModalOpened>(
      this, [this](ShopChannel::ShopModalOpened& e) { AtShopModalOpened(e.shopModel.get()); });
  master.AddListener<ShopChannel::ShopModalFinished>(
      this, [this](ShopChannel::ShopModalFinished& e) { AtShopModalFinished(e.shopModel.get(), e.userPurchased); });
  master.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e.boardBus); });
  master.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { RemoveListeners(); });
  master.AddListener<GameModalResumed>(this, [this](auto&) { AtGameModalResumed(); });
  master.AddListener<ApplicationChannel::ApplicationResumedInGame>(this, [this](auto&) { OnApplicationResumed(); });
  master.AddListener<ApplicationChannel::ApplicationPausedInGame>(this, [this](auto&) { OnApplicationPaused(); });
  // Whoever publishes it, the round's end is settled from here on.
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { closing = true; });

  numberOfstuckPlayers = 0;
  for (Player* player : allPlayers) {
    // Clearing the flags makes them agree with the stuck count, which starts at zero.
    if (player && player->gameData) player->gameData->SetStuck(false);
  }
}

EndGameManager::~EndGameManager() {
  // The callback of the sequence captures this, so the wait must not outlive the manager.
  closeSequence_.Kill();
  RemoveListeners();
}

void EndGameManager::RemoveListeners() {
  if (bus) bus->RemoveAllListeners(this);
  if (boardBus) boardBus->RemoveAllListeners(this);
  // OnUserGotStuck may have subscribed to the other players' board buses, so those are covered
  // too.
  for (Player* player : allPlayers) {
    if (std::shared_ptr<IEventBus> own = BoardBusOf(player)) own->RemoveAllListeners(this);
  }
  EventBus::Instance().RemoveAllListeners(this);
}

bool EndGameManager::Closed(const char* report) const {
  if (!closing && !stopped) return false;
  Logger::Info(std::string(kClosedMessage) + report);
  return true;
}

void EndGameManager::AtStartGame(const std::shared_ptr<IEventBus>& userBoardBus) {
  boardBus = userBoardBus;
  if (boardBus) {
    boardBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [this](BoardChannel::CheckFaceDownCards& e) {
      // Kept for BuildResult, which puts the latest values into each result it makes.
      hasFaceDownCards = e.hasFaceDownCards;
      numberOfFaceDownCards = e.numberOfFaceDownPlayingCards;
    });
  }
  EventBus::Instance().AddListener<SlotChannel::CurrentModalChanged>(
      this, [this](SlotChannel::CurrentModalChanged& e) { AtTopModalChanged(e.modalVM ? e.modalVM->node() : nullptr); });
}

void EndGameManager::UserForfeit() {
  if (Closed("forfeit")) return;
  std::shared_ptr<EndGameResult> result = BuildResult(true);
  result->SetResultForfeit();
  // Going straight to Close means that no shop is offered and an open modal does not hold the
  // forfeit back. The result is not rebuilt, because a new one would lack the forfeit mark.
  Close(std::move(result), true, false);
}

void EndGameManager::OnFinishedGame() {
  if (Closed("finish")) return;
  FindTheWinner(false);
}

void EndGameManager::OnEndGameTimerFinished() {
  if (Closed("end game timer")) return;
  LogWithClassName("End game timer finished");
  FindTheWinner(true);
}

void EndGameManager::On20SecondsFinished() {
  // The purchase does not remove this listener, so the timer can still elapse afterwards and has
  // to be ignored here.
  if (userBoughtNarrowLossTime) return;
  if (Closed("20 seconds timer")) return;
  LogWithClassName("20 seconds timer finished");
  FindTheWinner(false);
}

void EndGameManager::OnUserGotStuck(BoardChannel::UserGotStuck& e) {
  if (userBoughtNarrowLossTime) return;
  if (Closed("stuck")) return;
  const Player* stuck = AsPlayer(e.user);
  LogWithClassName("OnUserGotStuck user " + (stuck && stuck->gameData ? stuck->ToString() : std::string("null")));
  for (const Player* player : allPlayers) {
    LogWithClassName(" user --   " + (player && player->gameData ? player->ToString() : std::string("null")));
  }
  // This call also counts the stuck player, so it has to come before the countdown check. With
  // three players and the user not in last place, the second report stops at timerAlreadyStarted,
  // while the third brings the count to 3 and ends the round.
  if (CheckIfTheGameShouldEndWhenUserGotStuck(e.user)) {
    FindTheWinner(false);
    return;
  }
  if (timerAlreadyStarted) return;
  Player* local = LocalPlayer();
  if (!local) {
    Logger::Error(kNoLocalPlayerMessage);
    return;
  }
  timerAlreadyStarted = true;
  if (std::shared_ptr<IEventBus> own = BoardBusOf(local)) {
    BoardChannel::StartEndGameTimer start(e.user);
    // The countdown goes out on the local player's board bus, whoever got stuck; the event carries
    // the stuck player.
    own->Publish(start);
  }
  if (!IsLocalPlayer(e.user)) return;
  bus->AddListener<BoardChannel::Elapsed20SecondsTimer>(this, [this](auto&) { On20SecondsFinished(); });
  // A stuck user's score can still be overtaken, so the other boards are watched for cards that
  // change the ranking.
  for (Player* player : allPlayers) {
    if (player == local) continue;
    if (std::shared_ptr<IEventBus> other = BoardBusOf(player)) {
      other->AddListener<BoardChannel::AfterCardsReachedDestination>(
          this, [this](BoardChannel::AfterCardsReachedDestination& arrived) { AtAfterCardsReachedDestination(arrived); });
    }
  }
}

// Not a plain query: each call before the purchase adds one to the stuck count. The count goes by
// calls, not by distinct players, so call it once for each stuck report.
bool EndGameManager::CheckIfTheGameShouldEndWhenUserGotStuck(const IRoundPlayer* user) {
  if (userBoughtNarrowLossTime) return false;
  ++numberOfstuckPlayers;
  if (numberOfstuckPlayers == static_cast<std::int32_t>(allPlayers.size())) return true;
  return IsLocalPlayer(user) && CheckLocalPlayerIsOnTheLastPlace();
}

bool EndGameManager::CheckLocalPlayerIsOnTheLastPlace() const {
  if (!endGameWhenUserGetsStuckInLastPlace) return false;
  const Player* local = LocalPlayer();
  if (!local) {
    Logger::Error(kNoLocalPlayerMessage);
    return false;
  }
  auto scoreOf = [](const Player* player) -> std::int64_t {
    return player && player->gameData ? player->gameData->GetPlayerScore() : 0;
  };
  bool anyOther = false;
  // Starting at the maximum lets the first real score replace it; anyOther keeps a player without
  // opponents from counting as last.
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  for (const Player* player : allPlayers) {
    if (player == local) continue;
    anyOther = true;
    lowest = std::min(lowest, scoreOf(player));
  }
  // Strictly lower, so a tie is not last place: against 350 and 200, a local score of 150 is last,
  // but 200 is not. A player without game data counts as 0.
  return anyOther && scoreOf(local) < lowest;
}

void EndGameManager::AtAfterCardsReachedDestination(BoardChannel::AfterCardsReachedDestination& e) {
  if (userBoughtNarrowLossTime || !e.pileTo || e.pileTo->pileType != CardPileType::Foundation) return;
  if (!CheckLocalPlayerIsOnTheLastPlace()) return;
  // Closed writes a log line, so it is asked last; moves that would not end the round anyway leave
  // no message.
  if (Closed("foundation arrival")) return;
  FindTheWinner(false);
}

void EndGameManager::FindTheWinner(bool fullTimeElapsed) {
  IEventBus& master = EventBus::Instance();
  master.Publish(GameChannel::PauseGame(BuildResult(fullTimeElapsed)));
  if (modalIsOpened) {
    // The ending is only remembered here; CheckIfGameFinished takes it up again when the game
    // screen resumes.
    gameFinished = true;
    return;
  }
  QFIAP::IAPQFModule* iap = nullptr;
  if (TryGetQFModule(iap) && iap) {
    bool opened = false;
    // The callback writes to a local variable, so this relies on the answer arriving before
    // Publish returns.
    master.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::NarrowLossShopScreen>(), {},
                                           [&opened](bool result) { opened = result; }));
    // With the shop open, AtShopModalFinished decides: a purchase lets the round go on, anything
    // else sets gameFinished.
    if (opened) return;
  }
  LogWithClassName("BeforeStopGame HAULT- everything should stop say I - wait for more " + std::to_string(kStopDelay) +
                   "s");
  Close(BuildResult(fullTimeElapsed), fullTimeElapsed, true);
}

void EndGameManager::Close(std::shared_ptr<EndGameResult> result, bool fullTimeElapsed, bool rebuild) {
  // Set before the publish, so reports raised by its listeners are already refused.
  closing = true;
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(result));
  closeSequence_.Kill();
  closeSequence_ = platform::CreateSequence();
  closeSequence_.AppendInterval(kStopDelay);
  closeSequence_.AppendCallback([this, result, fullTimeElapsed, rebuild] {
    // The face-down cards may have changed during the wait.
    StopTheGame(rebuild ? BuildResult(fullTimeElapsed) : result);
  });
  closeSequence_.Play();
}

void EndGameManager::StopTheGame(const std::shared_ptr<EndGameResult>& result) {
  if (stopped) return;
  stopped = true;
  gameFinished = false;
  IEventBus& master = EventBus::Instance();
  master.Publish(GameChannel::StopGame());
  // Published last, because the manager's own listener for it removes all its bus entries.
  master.Publish(GameChannel::TheGameHasFinished(result));
}

void EndGameManager::AtTopModalChanged(Navigation::Node* node) {
  if (!node) return;
  LogWithClassName("top modal changed to " + ShortTypeName(typeid(*node)));
  // The game screen itself came back to the top.
  if (dynamic_cast<Navigation::GameNode*>(node) || dynamic_cast<PracticeGameNode*>(node)) return;
  AtNewModalOpened();
}

void EndGameManager::AtNewModalOpened() {
  // The first modal pauses the game; another one stacked on it finds the flag set. While a
  // remembered ending is pending, a new modal changes nothing.
  if (modalIsOpened || gameFinished) return;
  // Once the countdown has been started, a modal no longer pauses the round.
  if (!timerAlreadyStarted) EventBus::Instance().Publish(GameChannel::PauseGame());
  modalIsOpened = true;
}

void EndGameManager::AtGameModalResumed() {
  // Cleared first, since FindTheWinner would otherwise put the remembered ending off again.
  modalIsOpened = false;
  CheckIfGameFinished();
}

void EndGameManager::CheckIfGameFinished() {
  if (gameFinished) {
    if (Closed("covered finish")) return;
    FindTheWinner(false);
  } else {
    EventBus::Instance().Publish(GameChannel::ResumeGame());
  }
}

void EndGameManager::AtShopModalOpened(const QFIAP::ShopModel* shop) {
  // The narrow-loss shop pauses even during the countdown. Other shops only set the flag, which
  // still makes FindTheWinner wait.
  if (shop && shop->GetShopType() == QFIAP::ShopType::narrowLoss()) EventBus::Instance().Publish(GameChannel::PauseGame());
  modalIsOpened = true;
}

void EndGameManager::AtShopModalFinished(const QFIAP::ShopModel* shop, bool purchased) {
  if (!shop || !(shop->GetShopType() == QFIAP::ShopType::narrowLoss())) return;
  LogWithClassName("Narrow loss shop finished!");
  if (!purchased) {
    // Nothing is closed here: modalIsOpened stays set until the game screen resumes, and the
    // ending runs from there.
    gameFinished = true;
    return;
  }
  // Reset, or the next return to the game screen would end the round despite the purchase.
  gameFinished = false;
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  Player* local = LocalPlayer();
  if (local && local->gameData) local->gameData->SetStuck(false);
  for (Player* player : allPlayers) {
    if (!player || player == local || !player->managers) continue;
    if (IPlayerAutoController* controller = player->managers->playerAutoController) controller->Stop();
  }
  // From here on stuck reports, the 20 seconds timer and foundation arrivals no longer end the
  // round; a finish, the end game timer or a forfeit still does.
  userBoughtNarrowLossTime = true;
}

void EndGameManager::OnApplicationPaused() {
  if (!timerAlreadyStarted) EventBus::Instance().Publish(GameChannel::PauseGame());
}

void EndGameManager::OnApplicationResumed() {
  // Without a countdown the open modal keeps the round paused, and AtGameModalResumed lifts that
  // pause later. With a countdown the round resumes even under a modal.
  if (modalIsOpened && !timerAlreadyStarted) return;
  EventBus::Instance().Publish(GameChannel::ResumeGame());
}

std::shared_ptr<EndGameResult> EndGameManager::BuildResult(bool fullTimeElapsed) const {
  return std::make_shared<EndGameResult>(allPlayers, fullTimeElapsed, hasFaceDownCards, numberOfFaceDownCards);
}

Player* EndGameManager::LocalPlayer() const {
  for (Player* player : allPlayers) {
    if (player && player->IsLocalPlayer()) return player;
  }
  return nullptr;
}

bool EndGameManager::IsLocalPlayer(const IRoundPlayer* user) const {
  const Player* local = LocalPlayer();
  // Without a local player the answer is false even for a null user, which a bare pointer
  // comparison would call equal.
  return local && user == local;
}

// Null when any link of the chain is missing, so callers test one pointer only.
std::shared_ptr<IEventBus> EndGameManager::BoardBusOf(const Player* player) {
  return player && player->gameData && player->gameData->board ? player->gameData->board->myBus : nullptr;
}

}  // namespace Quenfold::RAVazuruzud
