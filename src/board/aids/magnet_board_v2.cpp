/*
 * Plays cards to the foundations without the player's hand, one move per step. Events on the
 * global bus start, pause, resume and end the run, and the board's own bus ends it early. There is
 * no loop over moves: StartMagnet sends at most one card, and the processingFinished callback of a
 * card move calls it again with the new board state. isPaused and isGamePaused hold the steps back
 * for a while, whereas isStopped_ and playerSendAllCards are not cleared by anything here.
 */
#include "board/aids/magnet_board_v2.h"

#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/aids/magnet_qf_module.h"
#include "board/cards/board_state.h"
#include "board/model/board_channel.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/card_rules.h"
#include "core/bus/event_bus.h"
#include "platform/tween/tween.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {
namespace {

// Release() sets myBoard to null, so a payload callback that arrives afterwards gets no blocker
// here instead of following a null pointer.
InputBlocker* MagnetBlockerOf(SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<InputBlocker>() : nullptr;
}

// The first foundation, in the board's order, that takes the card from its pile.
bool FitsAFoundation(const BoardState& state, const ICardRules& rules, const CardPtr& card, const Pile& from) {
  CardList one{card};
  for (const PilePtr& foundation : state.GetFoundations()) {
    if (rules.CanAddCards(one, from, *foundation)) return true;
  }
  return false;
}

}  // namespace

MagnetBoardV2::MagnetBoardV2(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  // Must come before AttachEventsListeners, which reads the switches through module.
  module = GetQFModule<MagnetQFModule>();
  AttachEventsListeners();
}

MagnetBoardV2::~MagnetBoardV2() {
  // The waits made by After call back through a raw `this`, and StopMagnet leaves them running, so
  // they are killed before the object goes.
  platform::KillTarget(this);
  StopMagnet();
}

bool MagnetBoardV2::IsEnabled() const {
  return module != nullptr && module->enabled.AsBool() && module->has_magnet_setting.AsBool();
}

void MagnetBoardV2::AttachEventsListeners() {
  // If the switches are off at this point, StartGame is not heard, isGameStarted stays false and
  // StartMagnet refuses to play even when they are turned on later.
  if (!IsEnabled()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  bus.AddListener<GameChannel::PauseGame>(this, [this](auto&) {
    if (!isGameStarted) return;
    // Two flags are needed: a wait that ends during the game pause clears isPaused, and
    // isGamePaused still keeps StartMagnet from playing.
    isGamePaused = true;
    isPaused = true;
  });
  bus.AddListener<GameChannel::ResumeGame>(this, [this](auto&) {
    if (!isGameStarted) return;
    // Cleared before Resume(0), which steps at once and would be turned away by StartMagnet
    // otherwise.
    isGamePaused = false;
    Resume(0);
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    StopMagnet();
    isGameStarted = false;
    isGamePaused = false;
  });
}

void MagnetBoardV2::AttachListeners(MovePayload& payload) {
  if (!IsEnabled()) return;
  // StopMagnet does not take these callbacks off payloads that already carry them, which is why
  // the handlers test isStopped_ themselves.
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
  payload.processingFinished.Add(this, [this](MovePayload& p) { AtProcessingFinished(p); });
}

void MagnetBoardV2::AtStartGame() {
  isGameStarted = true;
  isGamePaused = false;
  if (myBoard != nullptr && myBoard->myBus) {
    // Held weakly, so the magnet does not keep the bus alive; StopMagnet locks it to take the
    // listeners off again.
    boardBus_ = myBoard->myBus;
    IEventBus& boardBus = *myBoard->myBus;
    boardBus.AddListener<BoardChannel::AutoWin>(this, [this](auto&) { StopMagnet(); });
    boardBus.AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { StopMagnet(); });
    boardBus.AddListener<BoardChannel::CheckFaceDownCards>(this, [this](BoardChannel::CheckFaceDownCards& e) {
      if (!IsEnabled() || e.hasFaceDownCards || myBoard == nullptr || !myBoard->managers) return;
      AutoWinBoardV2* autoWin = myBoard->managers->GetComponent<AutoWinBoardV2>();
      if (autoWin != nullptr && autoWin->isRunning()) {
        playerSendAllCards = true;
        StopMagnet();
      }
    });
  }
  After(smallDelay, &MagnetBoardV2::UnpauseAndStepFromStart);
}

void MagnetBoardV2::After(float seconds, void (MagnetBoardV2::*then)()) {
  platform::Sequence wait = platform::CreateSequence();
  wait.AppendInterval(seconds);
  wait.AppendCallback([this, then] { (this->*then)(); });
  wait.SetTarget(this);
  wait.Play();
}

void MagnetBoardV2::UnpauseAndStep() {
  isPaused = false;
  StartMagnet(nullptr);
}

// The first move waits cardTapDelay, as after any move that is not the magnet's.
void MagnetBoardV2::UnpauseAndStepFromStart() {
  isPaused = false;
  MovePayload start;
  start.moveCardType = MovePayload::Type::PileToPile;
  start.moveCardSource = MovePayload::Source::Dealer;
  StartMagnet(&start);
}

void MagnetBoardV2::Resume(float delay) {
  if (!isPaused) return;
  if (delay > 0) {
    After(delay, &MagnetBoardV2::UnpauseAndStep);
  } else {
    UnpauseAndStep();
  }
}

void MagnetBoardV2::StartMagnet(MovePayload* source) {
  // The single gate for every step. Callers need not check the state first, and a wait that fires
  // after a stop ends here without effect.
  if (isPaused || isStopped_ || !isGameStarted || !IsEnabled() || isGamePaused || playerSendAllCards) return;
  // Only a board on screen plays its cards by itself.
  if (myBoard == nullptr || !myBoard->myBus || !myBoard->boardAnimator || !myBoard->boardAnimator->ViewHost()) return;
  const BoardState& state = *myBoard->boardController->boardState;
  const ICardRules& rules = *myBoard->boardController->cardRules;
  for (const PilePtr& pile : state.GetTableauPiles()) {
    CardPtr top = pile->GetLastCard();
    if (!top || top->face != Card::Face::Up) continue;
    // Returns after one move, because processing it changes the piles this loop is walking; the
    // next step searches again from the first tableau pile.
    if (FitsAFoundation(state, rules, top, *pile)) return PlayMagnetMove(top, source);
  }
  const Pile& discard = state.GetDiscardPile();
  CardPtr top = discard.GetLastCard();
  if (top && top->face == Card::Face::Up && FitsAFoundation(state, rules, top, discard)) PlayMagnetMove(top, source);
}

// Delays add up along a chain. After a player's move the first magnet move gets 0 + 0.3 = 0.3 s,
// the next 0.3 + 0.3 = 0.6 s, then 0.9 s. After a magic move the wait covers its animation
// instead: with a reveal of 0.5 s and a move of 0.4 s it is 2 * 0.5 + 0.4 = 1.4 s. StartMagnet has
// already checked myBoard, which is used unchecked here.
float MagnetBoardV2::DelayAfter(MovePayload* source) const {
  float start = source != nullptr && source->moveCardSource == MovePayload::Source::Magnet ? source->animationStartDelay : 0.0f;
  float extra = cardTapDelay;
  if (source != nullptr && source->IsMagicMove()) {
    const IBoardAnimator* animator = myBoard->boardAnimator;
    float move = animator != nullptr ? animator->GetCardAnimationDuration(*source) : 0.0f;
    extra = animator != nullptr && animator->RevealsMagicCard() ? 2 * animator->MagicCardRevealDuration() + move : move;
  }
  return start + extra;
}

void MagnetBoardV2::PlayMagnetMove(const CardPtr& card, MovePayload* source) {
  MovePayload* move = MovePayload::Magnet(card);
  // Set before processing, since the next step reads this delay from the payload to place its own
  // move after it.
  move->animationStartDelay = DelayAfter(source);
  myBoard->ProcessMovePayload(*move);
}

void MagnetBoardV2::AtValidMove(MovePayload& payload) {
  if (payload.moveCardSource == MovePayload::Source::Magnet) {
    // The payload's address is the key of the lock, so AtAnimationFinished must be given the same
    // object to release it.
    if (InputBlocker* blocker = MagnetBlockerOf(myBoard)) blocker->LockItem(InputBlocker::BlockedComponent::Cards, &payload);
  }
  // Holds the magnet while the deck is turned over; the end of that animation resumes it after
  // smallDelay.
  if (!isStopped_ && payload.moveCardType == MovePayload::Type::DrawDeckReset) isPaused = true;
}

void MagnetBoardV2::AtAnimationFinished(MovePayload& payload) {
  // The unlock runs even once stopped, so no lock of a magnet move outlives its animation.
  if (payload.moveCardSource == MovePayload::Source::Magnet) {
    if (InputBlocker* blocker = MagnetBlockerOf(myBoard)) blocker->UnlockItem(InputBlocker::BlockedComponent::Cards, &payload);
  }
  if (!isStopped_ && payload.moveCardType == MovePayload::Type::DrawDeckReset) Resume(smallDelay);
}

void MagnetBoardV2::AtProcessingFinished(MovePayload& payload) {
  if (!isStopped_ && payload.IsCardMove()) StartMagnet(&payload);
}

void MagnetBoardV2::StopMagnet() {
  if (isStopped_) return;
  isStopped_ = true;
  isPaused = false;
  // Only the bus listeners go. StartGame is among them, so this object does not hear a later round
  // start.
  if (auto bus = boardBus_.lock()) bus->RemoveAllListeners(this);
  EventBus::Instance().RemoveAllListeners(this);
}

void MagnetBoardV2::CustomRelease() { StopMagnet(); }

}  // namespace Quenfold::BoardV2
