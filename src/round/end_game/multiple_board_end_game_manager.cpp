/*
 * Decides when a round played on several boards is over and leads it to its close. Finish, stuck
 * and countdown reports from every board's bus meet in FindTheWinner, which pauses the round,
 * offers the narrow-loss shop and, if none opens, starts the delayed closing. Shop and application
 * messages from the master bus pause and resume the round or settle a finish that had to wait. Two
 * flags order the end: closing bars new decisions once one is made, and gameStopped marks that the
 * final messages are going out.
 */
#include "round/end_game/multiple_board_end_game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/new_game/new_game_button_manager.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/board_animator_without_animations.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"
#include "round/i_player_auto_controller.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/players/player_managers.h"
#include "round/results/end_game_result_board_v2.h"

namespace Quenfold {

using BoardV2::EndGameResultBoardV2;
using BoardV2::MovePayload;
using BoardV2::PlayerGameDataBoardV2;
using BoardV2::SolitaireBoardModel;

MultipleBoardEndGameManager::MultipleBoardEndGameManager(std::vector<SolitaireBoardModel*> boardModels)
    : MultipleSolitaireBoardsComponent(std::move(boardModels)) {
  endGameWhenUserGetsStuckInLastPlace = true;
  for (SolitaireBoardModel* board : boards) {
    if (!board || !board->myBus) continue;
    IEventBus& bus = *board->myBus;
    // A finish on any board, the user's or an opponent's, settles the round for all of them.
    bus.AddListener<BoardChannel::UserFinishedGame>(this, [this](auto&) { FindTheWinner(false); });
    bus.AddListener<BoardChannel::UserGotStuck>(this, [this](BoardChannel::UserGotStuck& e) { AtUserGotStuck(e); });
    bus.AddListener<BoardChannel::ElapsedEndGameTimer>(this, [this](auto&) { FindTheWinner(true); });
    bus.AddListener<BoardChannel::Elapsed20SecondsTimer>(this, [this](auto&) { On20SecondsFinished(); });
    bus.AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { AtPlayerSentAllCards(); });
  }
  IEventBus& master = EventBus::Instance();
  master.AddListener<ShopChannel::ShopModalOpened>(
      this, [this](ShopChannel::ShopModalOpened& e) { AtShopModalOpened(e.shopModel.get()); });
  master.AddListener<ShopChannel::ShopModalFinished>(
      this, [this](ShopChannel::ShopModalFinished& e) { AtShopModalFinished(e.shopModel.get(), e.userPurchased); });
  master.AddListener<GameModalResumed>(this, [this](auto&) { AtGameModalResumed(); });
  master.AddListener<ApplicationChannel::ApplicationResumedInGame>(this, [this](auto&) { OnApplicationResumed(); });
  master.AddListener<ApplicationChannel::ApplicationPausedInGame>(this, [this](auto&) { OnApplicationPaused(); });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
}

// The sequences' callbacks capture this manager, so none may outlive it.
MultipleBoardEndGameManager::~MultipleBoardEndGameManager() {
  for (platform::Sequence& sequence : sequences_) sequence.Kill();
}

void MultipleBoardEndGameManager::CustomRelease() {
  for (SolitaireBoardModel* board : boards) {
    if (board && board->myBus) board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }
  Detach();
  // A round let go closes no more: its boards and views are gone.
  for (platform::Sequence& sequence : sequences_) sequence.Kill();
  sequences_.clear();
}

void MultipleBoardEndGameManager::Detach() {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void MultipleBoardEndGameManager::AtBeforeStopGame() {
  // BeforeStopGame published by this manager comes back to its own listener. Without this test it
  // would kill the very sequence that still has to call StopTheGame.
  if (publishingBeforeStop_) return;
  // Another source closes the round: this manager closes nothing more.
  closing = true;
  for (platform::Sequence& sequence : sequences_) sequence.Kill();
  sequences_.clear();
}

void MultipleBoardEndGameManager::PublishBeforeStop(const std::shared_ptr<EndGameResultBoardV2>& result) {
  // The flag covers just the Publish call, so it relies on listeners being run before Publish
  // returns.
  publishingBeforeStop_ = true;
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(result));
  publishingBeforeStop_ = false;
}

// Skips the shop, the pause and the wait for animations: BeforeStopGame goes out at once and
// StopTheGame follows after kCloseDelay. Setting closing first makes stuck and countdown reports
// that arrive in between do nothing.
void MultipleBoardEndGameManager::UserForfeit() {
  if (closing || gameStopped) return;
  closing = true;
  std::shared_ptr<EndGameResultBoardV2> result = BuildResult(true);
  result->SetResultForfeit();
  PublishBeforeStop(result);
  platform::Sequence wait = platform::CreateSequence();
  wait.AppendInterval(kCloseDelay);
  wait.AppendCallback([this, result] { StopTheGame(result); });
  Keep(wait);
}

// Moves are watched only once the countdown has started; a move handed in earlier gets no handler
// and cannot end the round through AtOpponentMovedCardToFoundation.
void MultipleBoardEndGameManager::AttachListeners(MovePayload& payload) {
  // A released manager watches no board.
  if (Released() || !timerAlreadyStarted) return;
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtOpponentMovedCardToFoundation(p); });
}

// One such report from any board is enough: from then on AtUserGotStuck neither ends the round nor
// starts a countdown.
void MultipleBoardEndGameManager::AtPlayerSentAllCards() { playerSendAllCards = true; }

// The timer sends this message only for a countdown that the user's own board started, so here the
// user's short first phase is over and the round is settled without the full time having elapsed.
void MultipleBoardEndGameManager::On20SecondsFinished() {
  if (timerAlreadyStarted && !userBoughtNarrowLossTime) FindTheWinner(false);
}

void MultipleBoardEndGameManager::AtUserGotStuck(BoardChannel::UserGotStuck& e) {
  // A closing round starts no countdown.
  if (closing || gameStopped) return;
  // Once time has been bought, only the user's own board can still end the round by getting stuck.
  if (userBoughtNarrowLossTime && !IsLocalPlayer(e.user)) return;
  if (playerSendAllCards || gameFinished) return;
  // Tested before the countdown check, because a later stuck report can end the round while a
  // countdown is already running.
  if (CheckIfTheGameShouldEndWhenUserGotStuck(e.user)) {
    FindTheWinner(false);
    return;
  }
  if (timerAlreadyStarted) return;
  // Set before publishing, so a further stuck report cannot start a second countdown.
  timerAlreadyStarted = true;
  Logger::Info(kStartEndGameTimerLog);
  // The countdown lives on the user's board.
  SolitaireBoardModel* userBoard = localPlayerBoard();
  if (userBoard->myBus) {
    BoardChannel::StartEndGameTimer start(e.user);
    userBoard->myBus->Publish(start);
  }
}

// Two cases end the round at once: every board is stuck, or the user is stuck while in last place.
// In all others the countdown decides.
bool MultipleBoardEndGameManager::CheckIfTheGameShouldEndWhenUserGotStuck(const IRoundPlayer* user) const {
  const bool local = IsLocalPlayer(user);
  if (userBoughtNarrowLossTime && !local) return false;
  const bool allStuck =
      !boards.empty() && std::all_of(boards.begin(), boards.end(), [](const SolitaireBoardModel* board) {
        const PlayerGameDataBoardV2* data = RoundData(board);
        return data && data->IsStuck();
      });
  if (allStuck) return true;
  return local && CheckLocalPlayerIsOnTheLastPlace();
}

// Last place means strictly below every opponent. With opponents at 150 and 300, a user at 120 is
// last, but one at 150 shares the place and is not. An opponent without round data counts as 0;
// with no opponents, lowest keeps its maximum and the user counts as last.
bool MultipleBoardEndGameManager::CheckLocalPlayerIsOnTheLastPlace() const {
  if (!endGameWhenUserGetsStuckInLastPlace) return false;
  const SolitaireBoardModel* userBoard = localPlayerBoard();
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  for (const SolitaireBoardModel* board : boards) {
    if (!board || board == userBoard) continue;
    const PlayerGameDataBoardV2* data = RoundData(board);
    lowest = std::min(lowest, data ? data->Score() : 0);
  }
  const PlayerGameDataBoardV2* own = RoundData(userBoard);
  return (own ? own->Score() : 0) < lowest;
}

void MultipleBoardEndGameManager::AtOpponentMovedCardToFoundation(MovePayload& payload) {
  // Runs when the move's animation ends, which may be after the round was released.
  if (Released() || !payload.IsCardMove() || payload.cards.empty()) return;
  const BoardV2::Card* first = payload.cards.front().get();
  const SolitaireBoardModel* board = first ? first->myBoard : nullptr;
  // The first card tells whose board the move was on; the user's own moves are ignored.
  if (!board || board == localPlayerBoard()) return;
  if (payload.destination && payload.destination->type == BoardV2::Pile::Type::Foundation &&
      CheckLocalPlayerIsOnTheLastPlace()) {
    FindTheWinner(false);
  }
}

// Can be entered more than once for a round: while a shop is open the finish is only noted, and
// CheckIfGameFinished calls again when the shop is gone. closing is therefore set only after the
// shop question has been answered with no.
void MultipleBoardEndGameManager::FindTheWinner(bool fullTimeElapsed) {
  // A round closes once: a later report would pause it again or open a second shop.
  if (closing || gameStopped) return;
  IEventBus& bus = EventBus::Instance();
  // The round holds still while the winner is settled; the pause is the shop's or the closing's.
  bus.Publish(GameChannel::PauseGame(BuildResult(fullTimeElapsed)));
  if (modalIsOpened) {
    // Settled once the shop is gone.
    gameFinished = true;
    return;
  }
  bool shopOpened = false;
  // The answer is written to a local variable and read on the next line, so navigation has to call
  // back before Publish returns.
  bus.Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::NarrowLossShopScreen>(), {},
                                      [&shopOpened](bool opened) { shopOpened = opened; }));
  if (shopOpened) return;
  closing = true;
  // Built anew, since the result sent with the pause was made before the shop was offered.
  std::shared_ptr<EndGameResultBoardV2> result = BuildResult(fullTimeElapsed);
  platform::Sequence wait = platform::CreateSequence();
  wait.AppendInterval(kCloseDelay);
  // The animations are measured after the first wait. If 0.5 s are left then, BeforeStopGame goes
  // out at kCloseDelay plus 0.5 s and StopTheGame runs another kCloseDelay later.
  wait.AppendCallback([this, result] { DoEndGameSequence(result, UserBoardAnimationsTimeLeft()); });
  Keep(wait);
}

void MultipleBoardEndGameManager::DoEndGameSequence(std::shared_ptr<EndGameResultBoardV2> result, float delay) {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(delay);
  sequence.AppendCallback([this, result] { PublishBeforeStop(result); });
  sequence.AppendInterval(kCloseDelay);
  sequence.AppendCallback([this, result] { StopTheGame(result); });
  Keep(sequence);
}

void MultipleBoardEndGameManager::StopTheGame(const std::shared_ptr<EndGameResultBoardV2>& result) {
  // Makes the final messages go out once, whichever end path gets here first.
  if (gameStopped) return;
  gameStopped = true;
  // The board buses keep their listeners until release; every end path stops at gameStopped.
  Detach();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(GameChannel::StopGame());
  bus.Publish(GameChannel::TheGameHasFinished(result));
}

// Runs when a modal has gone. A finish noted meanwhile, or a declined narrow-loss shop, is settled
// now; otherwise play goes on.
void MultipleBoardEndGameManager::CheckIfGameFinished() {
  if (gameFinished) {
    FindTheWinner(false);
  } else {
    ResumeGame();
  }
}

// gamePaused folds overlapping causes into one message: if a shop opens and the application is
// then paused, PauseGame is published once and a single ResumeGame undoes it.
void MultipleBoardEndGameManager::PauseGame() {
  if (gamePaused) return;
  gamePaused = true;
  EventBus::Instance().Publish(GameChannel::PauseGame());
}

void MultipleBoardEndGameManager::ResumeGame() {
  if (!gamePaused) return;
  gamePaused = false;
  EventBus::Instance().Publish(GameChannel::ResumeGame());
}

void MultipleBoardEndGameManager::OnApplicationPaused() {
  // The countdown keeps running while the application is away.
  if (!timerAlreadyStarted) PauseGame();
}

void MultipleBoardEndGameManager::OnApplicationResumed() {
  // A shop that opened before the countdown keeps the round paused.
  if (!modalIsOpened || timerAlreadyStarted) ResumeGame();
}

void MultipleBoardEndGameManager::AtShopModalOpened(const QFIAP::ShopModel* shop) {
  // This one shop leaves the round running; a message with a null shop still pauses it.
  if (shop && shop->GetShopType() == QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop()) return;
  PauseGame();
  modalIsOpened = true;
}

void MultipleBoardEndGameManager::AtGameModalResumed() {
  modalIsOpened = false;
  CheckIfGameFinished();
}

// Has to arrive before GameModalResumed: it only sets gameFinished, and AtGameModalResumed then
// closes or resumes the round accordingly. Shops of other types change nothing here.
void MultipleBoardEndGameManager::AtShopModalFinished(const QFIAP::ShopModel* shop, bool userPurchased) {
  if (!shop || !(shop->GetShopType() == QFIAP::ShopType::narrowLoss())) return;
  if (!userPurchased) {
    gameFinished = true;
    return;
  }
  // Withdraws the finish that led to the shop, so the modal's end resumes play instead of settling
  // the round.
  gameFinished = false;
  ResumeGame();
  SolitaireBoardModel* userBoard = localPlayerBoard();
  // Cleared silently: a stuck report would start the countdown again.
  if (PlayerGameDataBoardV2* data = RoundData(userBoard)) data->_isStuck = false;
  if (userBoard->managers) {
    if (auto* newGame = userBoard->managers->GetComponent<BoardV2::NewGameButtonManager>()) {
      newGame->newGameEventSent = false;
      newGame->deckResetCount = 0;
    }
  }
  // The opponents play no more; each reports its board stuck at its next step, which is ignored now.
  for (SolitaireBoardModel* board : boards) {
    if (!board || board == userBoard || !board->managers) continue;
    auto* player = dynamic_cast<Player*>(board->player);
    if (player && player->managers && player->managers->playerAutoController) {
      player->managers->playerAutoController->Stop();
    }
  }
  // From here on opponents' stuck reports are ignored and On20SecondsFinished no longer closes the
  // round.
  userBoughtNarrowLossTime = true;
}

// Makes a new result on each call. A player that is not a Player stays in the list as null, so the
// others keep their positions.
std::shared_ptr<EndGameResultBoardV2> MultipleBoardEndGameManager::BuildResult(bool fullTimeElapsed) const {
  std::vector<Player*> players;
  for (IRoundPlayer* player : allPlayers()) players.push_back(dynamic_cast<Player*>(player));
  return std::make_shared<EndGameResultBoardV2>(std::move(players), fullTimeElapsed);
}

// Compares identity with the player on the user's board, which has to exist; a null user is never
// local.
bool MultipleBoardEndGameManager::IsLocalPlayer(const IRoundPlayer* user) const {
  return user && localPlayerBoard()->player == user;
}

// Gives null for a null board or one without managers, which lets callers pass boards unchecked
// and choose their own fallback, such as score 0 or not stuck.
PlayerGameDataBoardV2* MultipleBoardEndGameManager::RoundData(const SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<PlayerGameDataBoardV2>() : nullptr;
}

float MultipleBoardEndGameManager::UserBoardAnimationsTimeLeft() const {
  if (Released()) return 0.0f;
  auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(localPlayerBoard());
  return animator && animator->runningAnimations ? animator->runningAnimations->GetMaxAnimationsDuration() : 0.0f;
}

// Keeps a handle to each running sequence so that release, or a closing by another source, can
// kill it. Ended ones are dropped first, so the list does not grow with every wait.
void MultipleBoardEndGameManager::Keep(platform::Sequence sequence) {
  std::erase_if(sequences_, [](const platform::Sequence& s) { return !s.IsActive(); });
  sequences_.push_back(sequence);
  sequence.Play();
}

}  // namespace Quenfold
