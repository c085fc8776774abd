#include "board/aids/auto_win_board_v2.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/aids/auto_win_button_qf_module.h"
#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/system/application.h"
#include "platform/tween/tween.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold::BoardV2 {


AutoWinBoardV2::AutoWinBoardV2(BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  TryGetQFModule(module);
  AttachEventsListeners();
}

AutoWinBoardV2::~AutoWinBoardV2() {
  StopAutoWin();
  platform::KillTarget(this);
}

void AutoWinBoardV2::AttachEventsListeners() {
  if (!module || !module->enabled.AsBool()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e); });
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) { AtPauseGame(); });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) { AtResumeGame(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
}

void AutoWinBoardV2::AttachListeners(MovePayload& payload) {
  payload.processingFinished.Add(this, [this](MovePayload& p) { AtProcessingFinished(p); });
}

bool AutoWinBoardV2::HasAutoWinToggleSetting() const { return module && module->has_auto_win_toggle_setting.AsBool(); }

bool AutoWinBoardV2::AutoWinSettingEnabled() const { return RAVazuruzud::UserProfileSettings::AutoWinSetting(); }

bool AutoWinBoardV2::IsEnabled() const {
  if (HasAutoWinToggleSetting()) return AutoWinSettingEnabled();
  if (fillFoundationsRunning) return false;
  return module && module->enabled.AsBool();
}

void AutoWinBoardV2::AtProcessingFinished(MovePayload& payload) {
  // The last card's own payload ends here after the round data announced it: no second start.
  // The flags first: the switch reads the module and the settings, and this runs for every move.
  if (isRunning_ || hasFaceDownCards || allCardsSent || !IsEnabled()) return;
  lastAnimationDelay = payload.animationStartDelay;
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners<BoardChannel::CheckFaceDownCards>(this);
  StartAutoWin();
}

void AutoWinBoardV2::StartAutoWin() {
  if (isRunning_ || !myBoard || !myBoard->myBus) return;
  // The routine runs on the board's view, and only a board on screen plays itself out.
  platform::Component* host = myBoard->boardAnimator ? myBoard->boardAnimator->ViewHost() : nullptr;
  if (!host) return;
  isRunning_ = true;
  isPaused = false;
  // Never reopened: the round ends while auto-win holds the cards.
  if (myBoard->managers) {
    if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
      blocker->LockItem(InputBlocker::BlockedComponent::Cards, this);
    }
  }
  myBoard->myBus->Publish(BoardChannel::AutoWin(false));
  // A listener of the announcement may have stopped us already.
  if (!isRunning_) return;
  routineHost_ = host;
  routineId_ = host->StartRoutine(DoAutoEnd());
}

void AutoWinBoardV2::StopAutoWin() {
  if (!isRunning_) return;
  isRunning_ = false;
  isPaused = false;
  if (platform::Component* host = routineHost_.Get()) host->StopRoutine(routineId_);
  routineHost_.Reset();
  routineId_ = 0;
}

void AutoWinBoardV2::PauseAutoWin() {
  if (isRunning_ && !isPaused) isPaused = true;
}

void AutoWinBoardV2::ResumeAutoWin() {
  if (isRunning_ && isPaused) isPaused = false;
}

namespace {

// Whether the board's shape differs from `shape`, as a shape made now would. The counts come
// first: a step that moved cards changed one, and the faces need no look then.
bool ShapeChangedSince(const BoardState* state, const std::vector<int>& shape) {
  if (!state) return !shape.empty();
  std::size_t at = 0;
  for (const auto& [type, piles] : state->Piles()) {
    for (const PilePtr& pile : piles) {
      if (at + 1 >= shape.size() || shape[at] != pile->Count()) return true;
      at += 2;
    }
  }
  if (at != shape.size()) return true;
  at = 1;
  for (const auto& [type, piles] : state->Piles()) {
    for (const PilePtr& pile : piles) {
      int faceUp = 0;
      for (const CardPtr& card : pile->cards) faceUp += card->face == Card::Face::Up ? 1 : 0;
      if (shape[at] != faceUp) return true;
      at += 2;
    }
  }
  return false;
}

}  // namespace

platform::Routine AutoWinBoardV2::DoAutoEnd() {
  co_await platform::Seconds(std::max(lastAnimationDelay, startDelay));
  // Steps in a row that left the board as it was: a board still showing the step before may
  // refuse one, but a board that refuses every step is never won this way.
  int idleSteps = 0;
  // The shape before each step, made again at each step into the same buffer.
  std::vector<int> before;
  for (;;) {
    if (!isRunning_) co_return;
    if (isPaused) {
      co_await platform::Seconds(pauseDelay);
      continue;
    }
    // With every card home nothing is left to play; a board without round data never hears
    // the round's end, and a refused click on the empty deck would repeat for ever.
    if (!myBoard || AllCardsHome()) {
      isRunning_ = false;
      co_return;
    }
    BoardShape(before);
    float wait = 0.0f;
    if (DoTableuMove() || DoDeckDiscardMove()) {
      wait = cardTapDelay;
    } else if (DoDeckDrawMove()) {
      wait = deckDrawDelay;
    } else if (DoDeckDrawResetMove()) {
      wait = deckResetDelay;
    }
    // The step may have ended the round, and auto-win with it.
    if (!isRunning_) co_return;
    if (myBoard) {
      const BoardController* controller = myBoard->boardController.get();
      idleSteps = ShapeChangedSince(controller ? controller->boardState.get() : nullptr, before) ? 0 : idleSteps + 1;
    } else {
      ++idleSteps;
    }
    if (wait == 0.0f || idleSteps > kIdleStepsAllowed) {
      isRunning_ = false;
      co_return;
    }
    co_await platform::Seconds(wait);
  }
}

void AutoWinBoardV2::BoardShape(std::vector<int>& shape) const {
  shape.clear();
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return;
  for (const auto& [type, piles] : myBoard->boardController->boardState->Piles()) {
    for (const PilePtr& pile : piles) {
      int faceUp = 0;
      for (const CardPtr& card : pile->cards) faceUp += card->face == Card::Face::Up ? 1 : 0;
      shape.push_back(pile->Count());
      shape.push_back(faceUp);
    }
  }
}

bool AutoWinBoardV2::DoTableuMove() {
  BoardV2::BoardController& controller = *myBoard->boardController;
  BoardV2::BoardState& state = *controller.boardState;
  for (const PilePtr& tableau : state.GetTableauPiles()) {
    if (tableau->cards.empty()) continue;
    // The rules read the pile's own card; only the tap takes a hold of it.
    const CardPtr& top = tableau->cards.back();
    for (const PilePtr& foundation : state.GetFoundations()) {
      if (!controller.cardRules || !CanAddCard(*controller.cardRules, top, *tableau, *foundation)) continue;
      // The tap leaves the choice of pile to the board controller, as for the player's tap.
      const CardPtr card = top;
      myBoard->ProcessMovePayload(*MovePayload::CardTap(card));
      return true;
    }
  }
  return false;
}

bool AutoWinBoardV2::DoDeckDiscardMove() {
  BoardV2::BoardController& controller = *myBoard->boardController;
  BoardV2::BoardState& state = *controller.boardState;
  const Pile& discard = state.GetDiscardPile();
  CardPtr top = discard.GetLastCard();
  if (!top) return false;
  auto tryPiles = [&](const std::vector<PilePtr>& piles) {
    for (const PilePtr& pile : piles) {
      if (controller.cardRules && CanAddCard(*controller.cardRules, top, discard, *pile)) return true;
    }
    return false;
  };
  if (!tryPiles(state.GetFoundations()) && !tryPiles(state.GetTableauPiles())) return false;
  myBoard->ProcessMovePayload(*MovePayload::CardTap(top));
  return true;
}

bool AutoWinBoardV2::DoDeckDrawMove() {
  CardPtr top = myBoard->boardController->boardState->GetDrawPile().GetLastCard();
  if (!top) return false;
  // Through the card's own input, exactly like the player's tap on the draw pile.
  return myBoard->boardAnimator && myBoard->boardAnimator->TapAsPlayer(*top);
}

bool AutoWinBoardV2::DoDeckDrawResetMove() {
  if (myBoard->boardController->boardState->GetDrawPileCardsCount() > 0) {
    Logger::Error("Oups! Something went wrong - trying to do deck draw reset move when there are cards left in pile!");
    return false;
  }
  return myBoard->boardAnimator && myBoard->boardAnimator->ClickDrawPile();
}

void AutoWinBoardV2::FillFoundations() {
  if (!platform::Application::IsDebugBuild() || !myBoard) return;
  fillFoundationsRunning = true;
  fillSequence_ = platform::CreateSequence();
  fillSequence_.OnStart([this] {
    if (myBoard && myBoard->managers) {
      if (auto* blocker = myBoard->managers->GetComponent<InputBlocker>()) {
        blocker->LockItem(InputBlocker::BlockedComponent::Cards, this);
      }
    }
  });
  fillSequence_.AppendCallback([this] {
    if (!DoFillFoundationMove()) fillSequence_.Kill();
  });
  fillSequence_.AppendInterval(0.2f);
  fillSequence_.SetLoops(-1);
  fillSequence_.SetTarget(this);
  fillSequence_.Play();
}

bool AutoWinBoardV2::DoFillFoundationMove() { return myBoard && MoveNextCardHome(*myBoard); }

bool AutoWinBoardV2::MoveNextCardHome(BoardV2::SolitaireBoardModel& board) {
  if (!board.boardController || !board.boardController->boardState) return false;
  BoardV2::BoardState& state = *board.boardController->boardState;
  for (const PilePtr& pile : state.GetFoundations()) {
    if (pile->Count() >= static_cast<int>(PlayingCard::Values.size())) continue;
    const auto& foundation = static_cast<const Pile::Foundation&>(*pile);
    PlayingCard::Value wanted = PlayingCard::Value::Ace;
    if (CardPtr top = foundation.GetLastCard()) {
      if (const PlayingCard* playing = top->AsPlayingCard()) {
        wanted = static_cast<PlayingCard::Value>(static_cast<int>(playing->value) + 1);
      }
    }
    PlayingCard probe(nullptr, foundation.suit, wanted);
    CardPtr card;
    try {
      card = state.GetCard(&probe);
    } catch (const std::exception& e) {
      Logger::Error(e.what());
      return false;
    }
    PilePtr from = state.GetPileForCard(card.get());
    if (!from) return false;
    MovePayload* payload = MovePayload::ObjectPool::Get<MovePayload>();
    payload->cards.assign(1, card);
    payload->source = from;
    payload->destination = pile;
    payload->sourceCardIndex = from->GetCardIndex(card.get());
    payload->destinationCardIndex = pile->Count();
    payload->moveCardType = MovePayload::Type::PileToPile;
    payload->moveCardSource = MovePayload::Source::AutoEnd;
    return board.ProcessMovePayload(*payload);
  }
  return false;
}

void AutoWinBoardV2::AtStartGame(GameChannel::StartGame&) {
  isGameStarted = true;
  isGamePaused = false;
  if (!myBoard || !myBoard->myBus) return;
  myBoard->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
      this, [this](BoardChannel::CheckFaceDownCards& e) { AtCheckFaceDownCards(e); });
  myBoard->myBus->AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { AtPlayerSentAllCards(); });
  // A round rebuilt from its saved moves may start with the tableau face up already (it was left
  // while auto-win played it out), and no move of the player is coming to start it then. Looked
  // at once every part of the round has heard the start.
  platform::DelayedCall(0.0f, [this] {
    if (isGameStarted && !isGamePaused && !isRunning_) StartIfNoFaceDownCards();
  }).SetTarget(this);
}

void AutoWinBoardV2::AtPauseGame() {
  if (!isGameStarted) return;
  ++gamePauseCount;
  Log("AtPauseGame gamePauseCount=" + std::to_string(gamePauseCount));
  isGamePaused = true;
  if (isRunning_ && !isPaused) isPaused = true;
}

void AutoWinBoardV2::AtResumeGame() {
  if (!isGameStarted) return;
  --gamePauseCount;
  Log("AtResumeGame gamePauseCount=" + std::to_string(gamePauseCount));
  if (gamePauseCount > 0) return;
  gamePauseCount = 0;
  isGamePaused = false;
  if (isRunning_) {
    isPaused = false;
  } else {
    // The last face-down card may have gone while the round was paused.
    StartIfNoFaceDownCards();
  }
}

void AutoWinBoardV2::StartIfNoFaceDownCards() {
  if (!myBoard || !myBoard->boardController || !myBoard->boardController->boardState) return;
  if (AllCardsHome()) {
    // Nothing left to play out: the round data ends this round.
    allCardsSent = true;
    return;
  }
  myBoard->CheckBlockedCards(false);
  MovePayload look;
  look.moveCardType = MovePayload::Type::BatteryRefill;
  look.moveCardSource = MovePayload::Source::PlayerInput;
  AtProcessingFinished(look);
}

bool AutoWinBoardV2::AllCardsHome() const {
  if (!myBoard->boardController || !myBoard->boardController->boardState) return false;
  BoardV2::BoardState& state = *myBoard->boardController->boardState;
  int home = 0;
  for (const PilePtr& foundation : state.GetFoundations()) home += foundation->Count();
  return home > 0 && home == static_cast<int>(state.GetAllCards(Card::Type::PlayingCard).size());
}

void AutoWinBoardV2::AtBeforeStopGame() {
  StopAutoWin();
  isGameStarted = false;
  isGamePaused = false;
  gamePauseCount = 0;
}

void AutoWinBoardV2::AtCheckFaceDownCards(BoardChannel::CheckFaceDownCards& e) {
  if (IsEnabled() && !e.hasFaceDownCards && !isGamePaused) hasFaceDownCards = false;
}

void AutoWinBoardV2::AtPlayerSentAllCards() {
  allCardsSent = true;
  StopAutoWin();
}

void AutoWinBoardV2::CustomRelease() {
  StopAutoWin();
  platform::KillTarget(this);
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold::BoardV2
