/*
 * Carries a card picked by magic from its pile to its destination. Each request becomes a shared
 * Move record that passes through locking the input, taking a reserved pile, an optional lift or
 * button animation, and an animated request to the board, whose answer arrives in Finish. Release
 * is the step that gives back the pile, the pending entry and the lock. Callbacks test that this
 * component still lives, because tweens and moves can outlast it. Init has to come first, as it
 * reserves the piles and subscribes.
 */
#include "classic_board/magic/solitaire_board_card_animator.h"

#include <algorithm>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"

namespace Quenfold {

using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

namespace {

const char* ValueName(RAVazuruzud::CardValue value) {
  static const char* const kNames[] = {"ACE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN",
                                       "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING"};
  const auto i = static_cast<int>(value);
  // Index 0 is the ace and 12 the king; a value outside that range gives "?" instead of reading
  // past the table.
  return i >= 0 && i < 13 ? kNames[i] : "?";
}

}  // namespace

void SolitaireBoardCardAnimator::Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus) {
  // Lets Init be called again: listeners on the former bus go first, so no message is handled
  // twice.
  Detach();
  boardViewModel = board;
  boardBus_ = std::move(bus);
  reservedMovingPiles.clear();
  inUseMovingPiles.clear();
  RAVazuruzud::SolitaireBoardModel* model = board != nullptr ? board->getModel() : nullptr;
  if (model != nullptr) {
    for (int i = 0; i < reservedMovingPileCount; ++i) {
      MovingPileModel* pile = model->GetFirstFreeMovingPile(true);
      // With too few free piles the loop simply stops short. The shortage shows up later, when
      // TakeReservedPile throws.
      if (pile == nullptr) break;
      pile->SetReserved("magic" + std::to_string(i));
      reservedMovingPiles.push_back(pile);
    }
  }
  if (!boardBus_) return;
  auto* self = static_cast<ListenerOwner*>(this);
  boardBus_->AddListener<BoardChannel::MoveCardWithMagic>(
      self, [this](BoardChannel::MoveCardWithMagic& e) { AtMoveCardWithMagic(e); });
  // Nothing else cleans up at the round's end: a card caught mid-lift must not stay in the air.
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { AtBeforeStopGame(); });
}

MovingPileModel* SolitaireBoardCardAnimator::TakeReservedPile() {
  for (MovingPileModel* pile : reservedMovingPiles) {
    // HasCards alone is not enough: a pile stays empty while its card is still being lifted, so
    // piles already promised are tracked in inUseMovingPiles.
    if (pile->HasCards() || std::ranges::find(inUseMovingPiles, pile) != inUseMovingPiles.end()) continue;
    inUseMovingPiles.push_back(pile);
    return pile;
  }
  throw Exception("Could not get a reserved pile for magic!");
}

void SolitaireBoardCardAnimator::Lock(const Move& move, bool locked, bool afterMove) {
  // Checked on locking and unlocking alike, so the setting must not change while a move is under
  // way, or the lock would stay.
  if (!lockInputAtMagicUse) return;
  if (move.bus) move.bus->Publish(BoardChannel::SetInputTouchLocked(locked, move.sender));
  // The last argument is true only when Finish has run for a card sent as MAGIC; a FREE_MAGIC card
  // never sets it.
  EventBus::Instance().Publish(
      MenuBarChannel::SetButtonsEnabled(locked, move.sender, afterMove && move.source == Source::MAGIC));
}

void SolitaireBoardCardAnimator::AtMoveCardWithMagic(BoardChannel::MoveCardWithMagic& e) {
  auto move = std::make_shared<Move>();
  move->card = e.cardToMoveWithMagic;
  move->fromPile = e.fromPile;
  move->suit = static_cast<RAVazuruzud::CardSuit>(e.cardsuit);
  move->source = e.source;
  move->callback = e.callback;
  // Built from value and suit, so the locks of two cards under way at once can be told apart.
  move->sender = std::string("card_magic_") + ValueName(e.cardToMoveWithMagic->Value()) +
                 RAVazuruzud::CardSuitName(e.cardToMoveWithMagic->Suit());
  // The move keeps its own reference to the bus, because Detach resets boardBus_ while a sent move
  // may still have to unlock.
  move->bus = boardBus_;
  Lock(*move, true, false);
  pending_.push_back(move);
  try {
    move->pile = TakeReservedPile();
  } catch (...) {
    // Undone by hand before the exception goes on to the publisher, so that a shortage of piles
    // does not leave the input locked.
    std::erase(pending_, move);
    Lock(*move, false, false);
    throw;
  }
  CardViewModel* view = boardViewModel != nullptr ? boardViewModel->ViewOf(move->card) : nullptr;
  switch (animationStyle) {
    case AnimationStyle::Reveal: {
      if (view == nullptr) {
        StartDirect(move);
        return;
      }
      move->card->ignoreArrangeCardForMagicCard = true;
      move->card->IsInteractable(true);
      platform::Transform& transform = view->GetSceneObject()->GetTransform();
      const platform::RectTransform* rect = platform::RectTransform::Of(view->GetSceneObject());
      // The card rises by its own height: 196 high at y = -30, it stops at 166.
      const float height = rect != nullptr ? rect->GetRect().height : 0.0f;
      // Remembered before the tween starts, for AtBeforeStopGame to put the card back.
      move->liftFrom = transform.LocalPosition();
      move->lifted = view;
      cardRevealAnimation = platform::LocalMoveY(transform, transform.LocalPosition().y + height,
                                                 MAGIC_CARD_VERTICAL_TRANSLATION_FROM_PILE_DURATION);
      const platform::LivenessWatch alive = Liveness();
      // cardRevealAnimation is overwritten by the next lift, so each move keeps its own handle to
      // stop the right one.
      move->lift = cardRevealAnimation;
      cardRevealAnimation.OnComplete([this, alive, move] {
        if (platform::IsAlive(alive)) RevealDone(move);
      });
      return;
    }
    case AnimationStyle::Direct:
      StartDirect(move);
      return;
    case AnimationStyle::FromMagicButton: {
      // The card's place is where the button's animation is aimed; without a view it is the
      // origin. The card itself sets off only when that animation calls back.
      const platform::Vector3 at = view != nullptr ? view->GetSceneObject()->GetTransform().Position() : platform::Vector3{};
      const platform::LivenessWatch alive = Liveness();
      BoardChannel::StartMagicButtonUseMagicAnimation start(at, [this, alive, move] {
        if (platform::IsAlive(alive)) StartDirect(move);
      });
      EventBus::Instance().Publish(start);
      return;
    }
  }
}

void SolitaireBoardCardAnimator::StartDirect(const std::shared_ptr<Move>& move) {
  CardViewModel* view = boardViewModel != nullptr ? boardViewModel->ViewOf(move->card) : nullptr;
  // The moving pile is put where the card is seen, so the flight starts there and not from
  // wherever the pile was last.
  if (view != nullptr)
    if (CardPileViewModel* pileView = boardViewModel->ViewOf(move->pile))
      pileView->GetSceneObject()->GetTransform().SetPosition(view->GetSceneObject()->GetTransform().Position());
  animatedMagicCard = move->card;
  magicCardInitialPile = move->fromPile;
  magicAnimationOngoing = true;
  move->card->ignoreArrangeCardForMagicCard = true;
  move->card->SetStarsTrail(RAVazuruzud::CardStarsTrail::STARS_TRAIL_ENABLED);
  move->card->TurnFaceUp(false);
  move->card->IsInteractable(true);
  SendMove(move);
}

void SolitaireBoardCardAnimator::RevealDone(const std::shared_ptr<Move>& move) {
  if (boardViewModel == nullptr) return;
  CardViewModel* view = boardViewModel->ViewOf(move->card);
  if (view != nullptr)
    if (CardPileViewModel* pileView = boardViewModel->ViewOf(move->pile))
      pileView->GetSceneObject()->GetTransform().SetPosition(view->GetSceneObject()->GetTransform().Position());
  animatedMagicCard = move->card;
  magicCardInitialPile = move->fromPile;
  magicAnimationOngoing = true;
  move->card->SetStarsTrail(RAVazuruzud::CardStarsTrail::STARS_TRAIL_ENABLED);
  move->card->TurnFaceUp(false);
  move->card->IsInteractable(true);
  // The card hangs in the air for a moment before it flies. The routine's id is kept so that the
  // round's end can cancel the wait.
  move->routine = StartRoutine(SendAfterDelay(move));
}

platform::Routine SolitaireBoardCardAnimator::SendAfterDelay(std::shared_ptr<Move> move) {
  co_await Delay(delayBetweenVerticalMoveAndCardMove);
  // The wait is over, so there is nothing left for AtBeforeStopGame to stop.
  move->routine = 0;
  // SendMove can throw, and after the wait no caller is left to catch it.
  try {
    SendMove(move);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

void SolitaireBoardCardAnimator::SendMove(const std::shared_ptr<Move>& move) {
  RAVazuruzud::SolitaireBoardModel* model = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (model == nullptr) {
    Release(move);
    if (move->callback) move->callback(false);
    return;
  }
  CardPileModel* foundation = model->pileFoundations.at(move->suit);
  // Chosen at the last moment, not at the request, because the foundation may have changed during
  // the lift.
  CardPileModel* to = model->cardRules->CanAddCards(move->card, foundation) ? foundation : model->pileDiscard;
  if (!model->moveWithAnimations) {
    Release(move);
    if (move->callback) move->callback(false);
    throw Exception("Not implemented.");
  }
  // Set before publishing: from here on the board finishes the move, and AtBeforeStopGame must
  // leave it alone.
  move->sent = true;
  const platform::LivenessWatch alive = Liveness();
  BoardChannel::MoveCardsFromPileToPileWithAnimation request(
      move->card, move->fromPile, to, move->source,
      [this, alive, move](bool success) {
        if (platform::IsAlive(alive)) Finish(move, success);
      },
      false);
  request.useReservedMovingPile = move->pile;
  model->myBus->Publish(request);
}

void SolitaireBoardCardAnimator::Finish(const std::shared_ptr<Move>& move, bool success) {
  move->card->ignoreArrangeCardForMagicCard = false;
  move->card->SetStarsTrail(RAVazuruzud::CardStarsTrail::STARS_TRAIL_DISABLED);
  // A card that did not get away goes back to being face down.
  if (!success) move->card->TurnFaceDown();
  magicAnimationOngoing = false;
  // Released before the callback, so a caller that asks for more magic at once finds the pile free
  // again.
  Release(move, true);
  if (move->callback) move->callback(success);
}

void SolitaireBoardCardAnimator::Release(const std::shared_ptr<Move>& move, bool afterMove) {
  std::erase(inUseMovingPiles, move->pile);
  std::erase(pending_, move);
  Lock(*move, false, afterMove);
}

// Walks a copy of the pending list, because Release erases from the original.
void SolitaireBoardCardAnimator::AtBeforeStopGame() {
  // A move already handed to the board finishes there; one still lifting or waiting goes back.
  for (const std::shared_ptr<Move>& move : std::vector<std::shared_ptr<Move>>(pending_)) {
    if (move->sent) continue;
    if (move->lift.IsActive()) {
      // The completion is cleared before the kill, so that stopping the lift cannot set off
      // RevealDone.
      move->lift.OnComplete(nullptr);
      move->lift.Kill();
    }
    if (CardViewModel* view = move->lifted.Get())
      view->GetSceneObject()->GetTransform().SetLocalPosition(move->liftFrom);
    if (move->routine != 0) StopRoutine(move->routine);
    move->card->TurnFaceDown();
    move->card->SetStarsTrail(RAVazuruzud::CardStarsTrail::STARS_TRAIL_DISABLED);
    // Cleared before the pile is arranged, so that the card takes part in it again.
    move->card->ignoreArrangeCardForMagicCard = false;
    if (boardViewModel != nullptr)
      if (CardPileViewModel* pile = boardViewModel->ViewOf(move->fromPile)) pile->ForceArrangeCards();
    if (move->card == animatedMagicCard) magicAnimationOngoing = false;
    Release(move);
  }
  // Comes last; moves already sent still end through their own callback and bus reference.
  Detach();
}

// Can be called repeatedly, and without a bus.
void SolitaireBoardCardAnimator::Detach() {
  auto* self = static_cast<ListenerOwner*>(this);
  if (boardBus_) boardBus_->RemoveAllListeners(self);
  boardBus_.reset();
  EventBus::Instance().RemoveAllListeners(self);
}

void SolitaireBoardCardAnimator::OnDestroy() { Detach(); }

}  // namespace Quenfold
