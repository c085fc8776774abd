/*
 * Translates touches, drags and deck resets on one board into move events on that board's bus.
 * Init subscribes to the bus and, for the local player, reserves one moving pile for dragging. A
 * drag runs through AtTouchCard, AtMovingPileStartDrag, AtMovingPileDrag and AtMovingPileEndDrag
 * in that order, sharing dragCard, the two pile views, the pointer offset and the blocker
 * counters, which must be raised and lowered in pairs. Deck resets are counted, and that count or
 * an emptied deck leads to a single new-game offer. Before the round stops, a running drag is
 * closed and the listeners are removed.
 */
#include "classic_board/views/solitaire_board_pile_controller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/deck_discard_pile_model.h"
#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/card_pile_view_behaviours.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/pile_view_finder.h"
#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "round/game_channel.h"
#include "round/players/player.h"

namespace Quenfold {
namespace {

using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;
using Suit = RAVazuruzud::CardSuit;

// Lets the log line about a mismatched drag end name both cards even when one of them is null.
std::string ObjectName(const CardViewModel* view) {
  return view != nullptr ? view->GetSceneObject()->Name() : std::string("null");
}

}  // namespace

SolitaireBoardPileController::SolitaireBoardPileController() = default;

// The pause listener is not on a bus, so DetachListeners leaves it registered. It captures this
// and therefore has to go before the object does; an id of 0 means none was registered.
SolitaireBoardPileController::~SolitaireBoardPileController() {
  if (pauseListener_ != 0) platform::Application::RemoveListener(static_cast<int>(pauseListener_));
}

// Resets the round's state before looking at the board, so a null board or one without a model
// leaves the controller with no bus listeners. It can run again for another round: old listeners
// are removed first and the pause listener is registered only once.
void SolitaireBoardPileController::Init(SolitaireBoardKlondikeVM* board) {
  DetachListeners();
  isDeckResetRunning = false;
  countDeckReset = 0;
  newGameEventSent = false;
  ClearDrag();
  offsetAtDrag = {};
  boardViewModel = board;
  RAVazuruzud::SolitaireBoardModel* model = board != nullptr ? board->getModel() : nullptr;
  if (model == nullptr) return;
  solitaireBoardBus = model->myBus;
  IEventBus& bus = *solitaireBoardBus;
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<BoardChannel::TouchCard>(self, [this](BoardChannel::TouchCard& e) { AtTouchCard(e); });
  // Face-up cards outside the foundations and face-down cards in the draw pile light up. A request
  // for another card of this board is dropped quietly, while a null or foreign card throws.
  bus.AddListener<BoardChannel::RequestCardHighlight>(self, [this](BoardChannel::RequestCardHighlight& e) {
    Card* card = e.cardToHighlight != nullptr ? e.cardToHighlight->GetCard() : nullptr;
    RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
    if (card == nullptr || !board->isMyCard(card))
      throw Exception("AtRequestCardHighlight but with a card from other board!");
    const CardPileModel* pile = board->GetPileForCard(card);
    const bool onFoundation = pile != nullptr && pile->pileType == CardPileType::Foundation;
    if ((card->IsFaceUp() && !onFoundation) || (card->IsFaceDown() && pile == board->pileDraw))
      card->SetHighlight(RAVazuruzud::CardHighlight::HIGHLIGHTED);
  });
  bus.AddListener<BoardChannel::RequestCardDehighlight>(self, [](BoardChannel::RequestCardDehighlight& e) {
    if (e.cardToDehighlight != nullptr && e.cardToDehighlight->GetCard() != nullptr)
      e.cardToDehighlight->GetCard()->SetHighlight(RAVazuruzud::CardHighlight::NOT_HIGHLIGHTED);
  });
  bus.AddListener<BoardChannel::RequestPileHighlight>(self, [](BoardChannel::RequestPileHighlight& e) {
    if (e.pileToHighlight == nullptr || e.pileToHighlight->GetModel() == nullptr)
      throw Exception("AtRequestPileHighlight with a null pile (maybe the game has ended?");
    e.pileToHighlight->GetModel()->SetHighlight(PileHighlight::HIGHLIGHTED);
  });
  bus.AddListener<BoardChannel::RequestPileDehighlight>(self, [](BoardChannel::RequestPileDehighlight& e) {
    if (e.pileToDehighlight != nullptr && e.pileToDehighlight->GetModel() != nullptr)
      e.pileToDehighlight->GetModel()->SetHighlight(PileHighlight::NOT_HIGHLIGHTED);
  });
  bus.AddListener<BoardChannel::MovingPileStartDrag>(self, [this](auto& e) { AtMovingPileStartDrag(e); });
  bus.AddListener<BoardChannel::MovingPileDrag>(self, [this](auto& e) { AtMovingPileDrag(e); });
  bus.AddListener<BoardChannel::MovingPileEndDrag>(self, [this](auto& e) { AtMovingPileEndDrag(e); });
  bus.AddListener<BoardChannel::DeckReset>(self, [this](auto& e) { AtDeckReset(e); });
  // Once the limit is reached, an undo no longer lowers the count. With the default limit of 2,
  // undoing at 1 gives 0, but undoing at 2 stays at 2, so the new-game condition keeps holding.
  bus.AddListener<BoardChannel::UndoDeckReset>(self, [this](auto&) {
    if (countDeckReset < EnableNewGameButtonResetTimes) --countDeckReset;
  });
  bus.AddListener<BoardChannel::AfterCardsReachedDestination>(self, [this](auto&) { AtCardsReachedDestination(); });
  // Only the first card of the refused group reacts, and only if it has a view with an input
  // component.
  bus.AddListener<BoardChannel::MoveCardFailed>(self, [this](BoardChannel::MoveCardFailed& e) {
    if (e.cards.empty() || boardViewModel == nullptr) return;
    if (CardViewModel* view = boardViewModel->ViewOf(e.cards.front()))
      if (auto* input = view->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>()) input->AtFailedMove();
  });
  // A drag still open when the automatic finish begins is closed first. An error while closing it
  // is logged, so it does not travel back to whoever published the event.
  bus.AddListener<BoardChannel::AutoWin>(self, [this](auto&) {
    try {
      CancelDragIfAny();
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  });
  EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { AtBeforeStopGame(); });
  if (pauseListener_ == 0)
    pauseListener_ = static_cast<std::uint64_t>(platform::Application::OnPause([this](bool paused) {
      if (paused) CancelDragIfAny();
    }));

  if (model->player != nullptr && model->player->IsLocalPlayer()) {
    // This pile is set aside for drags alone. AtTouchCard refuses a drag when it is missing or
    // still holds cards, so a board that is not the local player's gets none here.
    movingPileReservedForDrag = model->GetFirstFreeMovingPile(true);
    if (movingPileReservedForDrag == nullptr)
      throw Exception("SolitaireBoardPileController cannot GetFirstFreeMovingPile");
    movingPileReservedForDrag->SetReserved(std::string("drag"));
    // The view takes ownership of the behaviour, which in turn points at that same view's card
    // list.
    if (CardPileViewModel* deckReset = board->ViewOf(model->deckResetMovingPile))
      deckReset->SetNewBehaviour(std::make_unique<CardPileViewBehaviourDeck>(deckReset, &deckReset->GetCardViews()));
  }
}

void SolitaireBoardPileController::DetachListeners() {
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void SolitaireBoardPileController::OnDestroy() { DetachListeners(); }

// Clearing dragCard is what admits the next drag, because AtTouchCard refuses one while it is set.
void SolitaireBoardPileController::ClearDrag() {
  currentMovingPile = nullptr;
  sourceMovingPile = nullptr;
  dragCard = nullptr;
}

// Handles both taps and drag starts. A null or foreign card throws, and most refusals answer the
// callback with false. A missing board, a raised touch blocker and a tap that published a move
// return without calling back, so a caller cannot wait for an answer in those cases.
void SolitaireBoardPileController::AtTouchCard(BoardChannel::TouchCard& e) {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  Card* card = e.touchedCard != nullptr ? e.touchedCard->GetCard() : nullptr;
  if (board == nullptr) {
    Logger::Warn("PileController AtTouchCard  but board is null");
    return;
  }
  if (card == nullptr || !board->isMyCard(card)) throw Exception("PileController AtTouchCard but is not this boards card.");
  if (boardViewModel->touchCardBlockers >= 1) {
    Logger::Warn("PileController AtTouchCard ignored - touchCardBlockers");
    return;
  }
  auto answer = [&e](bool success) {
    if (e.callback) e.callback(success);
  };
  CardPileModel* pile = board->GetPileForCard(card);
  CardPileViewModel* pileView = boardViewModel->ViewOf(pile);
  if (pile == nullptr) return answer(false);
  const bool deckPile = pile == board->pileDraw || pile == board->pileDiscard;
  // During a deck reset the cards of the draw and discard piles are changing places, so touches on
  // both are refused until the reset completes.
  if (deckPile && isDeckResetRunning) return answer(false);
  // A card above the touched one that is still in flight refuses the touch, since its view has not
  // yet settled in the pile.
  for (const Card* above : pile->GetVisibleCardsAfter(card))
    if (above->hasViewInTransit) return answer(false);

  if (!e.isStartDrag) {
    // A tap needs a free moving pile even when the board moves cards without animation, because
    // this check comes before that choice.
    if (board->GetFirstFreeMovingPile(true) == nullptr) return answer(false);
    CardPileModel* to = PileViewFinder::GetPileSolutionForCardView(*board, pile, card);
    if (to == nullptr) return answer(false);
    if (board->moveWithAnimations) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation move(card, pile, to, Source::PLAYER_INPUT,
                                                              QFModel::mono() != nullptr);
      solitaireBoardBus->Publish(move);
    } else {
      solitaireBoardBus->Publish(
          BoardChannel::MoveCardsFromPileToPile(card, pile, to, Source::PLAYER_INPUT, false, false, false));
    }
    return;
  }

  MovingPileModel* drag = movingPileReservedForDrag;
  if (drag == nullptr || drag->HasCards()) return answer(false);
  if (dragCard != nullptr) {
    Logger::Warn("SBP  Ignoring AtTouchCard " + card->ToString() + " because dragCard is true");
    return answer(false);
  }
  const platform::Vector3 press = e.pointerData != nullptr ? e.pointerData->worldPositionPress : platform::Vector3{};
  const platform::Vector3 at = e.touchedCard->GetSceneObject()->GetTransform().Position();
  // Keeps the distance between pointer and card so the card does not jump when dragging starts. A
  // press at x 120 on a card at x 100 stores 20; a later pointer at x 150 then puts the pile at
  // 130.
  offsetAtDrag = {press.x - at.x, press.y - at.y, 0.0f};
  // Set before the events go out, so a second drag attempted while they are being handled is
  // already refused.
  dragCard = e.touchedCard;
  BoardChannel::MovingPileStartDrag start;
  start.sourcePileView = pileView;
  start.movingPileView = boardViewModel->ViewOf(drag);
  if (pile != board->pileDraw) {
    // The order matters here. The empty moving pile is first put onto the touched card with time
    // 0, the start event then records both pile views and raises the blockers, and only after that
    // do the cards change piles. Moving the cards first would show them wherever the moving pile
    // was last left.
    BoardChannel::MovingPileAnimateTo jump(drag, card, 0.0f);
    solitaireBoardBus->Publish(jump);
    solitaireBoardBus->Publish(start);
    answer(true);
    solitaireBoardBus->Publish(
        BoardChannel::MoveCardsFromPileToPile(card, pile, drag, Source::PLAYER_INPUT, false, false, false));
    return;
  }
  // A press on the draw pile passes through the same start and end events, so the blockers stay
  // balanced, but no cards enter the moving pile.
  solitaireBoardBus->Publish(start);
  answer(true);
}

// Raises the counters that AtMovingPileEndDrag lowers. blockPowerupsWhileDrag must keep its value
// between the two calls, or powerupBlockers would end up one too high or too low.
void SolitaireBoardPileController::AtMovingPileStartDrag(BoardChannel::MovingPileStartDrag& e) {
  currentMovingPile = e.movingPileView;
  sourceMovingPile = e.sourcePileView;
  if (blockPowerupsWhileDrag) ++boardViewModel->getModel()->powerupBlockers;
  ++boardViewModel->touchCardBlockers;
}

// Moves only the scene object; the model hears nothing until the drag ends. A target outside the
// board is skipped, so the pile stays at its last accepted position instead of being clamped to
// the edge. Drags from the draw pile carry nothing and are ignored.
void SolitaireBoardPileController::AtMovingPileDrag(BoardChannel::MovingPileDrag& e) {
  if (e.e == nullptr || boardViewModel == nullptr) return;
  const platform::Vector3 target{e.e->worldPositionCurrent.x - offsetAtDrag.x,
                                 e.e->worldPositionCurrent.y - offsetAtDrag.y, 0.0f};
  if (!boardViewModel->isInBoundries(target)) return;
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
  if (sourceMovingPile != nullptr && sourceMovingPile->GetModel() == board->pileDraw) return;
  if (currentMovingPile == nullptr) {
    Logger::Warn("AtMovingPileDrag but no moving pile currently selected");
    return;
  }
  currentMovingPile->GetSceneObject()->GetTransform().SetPosition(target);
}

// Finds what lies under the four corners of the first dragged card, asks the rules about each pile
// found, and publishes either a move to the first that accepts or a return to the origin. An end
// event for any card other than dragCard changes nothing, so the blockers are lowered once per
// drag.
void SolitaireBoardPileController::AtMovingPileEndDrag(BoardChannel::MovingPileEndDrag& e) {
  if (e.cardViewModel != dragCard) {
    Logger::Warn("Ignoring AtMovingPileEndDrag because it wasn't the original card. NEW : " +
                 ObjectName(e.cardViewModel) + " OLD : " + ObjectName(dragCard));
    return;
  }
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel->getModel();
  if (blockPowerupsWhileDrag) --board->powerupBlockers;
  --boardViewModel->touchCardBlockers;
  offsetAtDrag = {};
  // Whatever the outcome, the drag is over: fields left set would refuse every later drag.
  CardPileViewModel* moving = currentMovingPile;
  CardPileViewModel* source = sourceMovingPile;
  ClearDrag();
  if (source != nullptr && source->GetModel() == board->pileDraw) return;
  MovingPileModel* drag = movingPileReservedForDrag;
  if (drag == nullptr || !drag->HasCards()) {
    Logger::Warn("AtMovingPileEndDrag but no cards in the moving pile.");
    return;
  }
  if (moving == nullptr) {
    Logger::Warn("AtMovingPileEndDrag but currentMovingPile is null.");
    return;
  }
  // A copy, because the moves published below take these cards out of the moving pile.
  const std::vector<Card*> cards = drag->cards;
  CardPileModel* origin = drag->FromPileModel();

  std::vector<CardPileViewModel*> candidates;
  // Keeps the piles in the order they were hit and drops repeats, as several corners can touch the
  // same pile. That order later decides which accepting pile wins.
  auto enter = [&candidates](CardPileViewModel* view) {
    if (view != nullptr && std::find(candidates.begin(), candidates.end(), view) == candidates.end())
      candidates.push_back(view);
  };
  if (CardViewModel* first = boardViewModel->ViewOf(cards.front())) {
    platform::Vector3 corners[4];
    platform::RectTransform::Of(first->GetSceneObject())->GetWorldCorners(corners);
    std::vector<platform::SceneObject*> hits;
    for (const platform::Vector3& corner : corners) {
      // The canvases draw as overlays: a world point is its screen point.
      hits.clear();
      platform::UiSystem::RaycastAll({corner.x, corner.y}, hits);
      for (platform::SceneObject* hit : hits) {
        // The card, or else the pile, that the hit area belongs to.
        auto* cardView = hit->GetComponentInParent<CardViewModel>();
        // Hits on the dragged cards are passed over; otherwise they would hide the piles beneath
        // them.
        if (cardView == first || (cardView != nullptr && cardView->GetCardPileParentView() == moving)) continue;
        // The first other card ends the search at this corner, even when it belongs to no pile of
        // this board and is therefore not entered. The same holds for a pile hit directly.
        if (cardView != nullptr) {
          Card* card = cardView->GetCard();
          if (card != nullptr && board->GetPileForCard(card) != nullptr) enter(cardView->GetCardPileParentView());
          break;
        }
        if (auto* pileView = hit->GetComponentInParent<CardPileViewModel>()) {
          if (board->isMyPile(pileView->GetModel())) enter(pileView);
          break;
        }
      }
    }
  }
  const bool anyFoundation = std::any_of(candidates.begin(), candidates.end(), [](const CardPileViewModel* view) {
    return view->GetModel() != nullptr && view->GetModel()->pileType == CardPileType::Foundation;
  });
  // Touching one foundation brings in all four, so the player need not aim at the right suit. A
  // heart dropped over the spade pile is still offered to the heart pile.
  if (anyFoundation)
    for (Suit suit : {Suit::SPADE, Suit::DIAMOND, Suit::HEART, Suit::CLUB})
      enter(boardViewModel->ViewOf(board->pileFoundations.at(suit)));

  CardPileModel* userTarget = nullptr;
  std::vector<CardPileViewModel*> remaining;
  for (CardPileViewModel* candidate : candidates) {
    // The moving pile and the source count as refusing whatever the rules say. userTarget ends up
    // as the last refused pile: if A and B both refuse, it is B. It is used only when no candidate
    // accepts.
    const bool refused = !board->cardRules->CanAddCards(cards, candidate->GetModel(), origin) ||
                         candidate == moving || candidate == source;
    if (refused)
      userTarget = candidate->GetModel();
    else
      remaining.push_back(candidate);
  }
  if (!remaining.empty()) {
    // The cards already sit in the moving pile, so the move starts there and not at the origin.
    solitaireBoardBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, drag, remaining.front()->GetModel(),
                                                                     Source::PLAYER_INPUT, false, false, false));
    // The card uncovered at the origin is turned up only on this accepted path, after which the
    // origin's cards have their interactable state worked out again. The return below does
    // neither.
    if (origin != nullptr && origin->TurnFaceUpLastCard(true))
      board->cardRules->UpdateCardsInteractableProperty(origin, Source::PLAYER_INPUT);
    // Written into the event itself, so its publisher can read the outcome afterwards.
    e.destinationWasValidAndMoveWasMade = true;
    return;
  }
  // No pile accepted, so the cards go back where they came from. The refused pile and the
  // short-swipe flag travel along with the move.
  solitaireBoardBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, drag, origin, Source::PLAYER_INPUT, true,
                                                                   false, e.isShortSwipe, userTarget));
}

// Lets the card's own input end the drag. Apart from the offset, the drag's fields and blockers
// are released in AtMovingPileEndDrag and not here, so that listener must still be attached when
// this runs.
void SolitaireBoardPileController::CancelDragIfAny() {
  offsetAtDrag = {};
  if (dragCard == nullptr) return;
  if (auto* input = dragCard->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>()) input->EndDragNow();
}

// The power-up blocker raised here is not lowered again by this class. The drag is cancelled
// before the listeners go, because its end event has to be heard to release the moving pile. An
// error is logged so that detaching still takes place.
void SolitaireBoardPileController::AtBeforeStopGame() {
  if (boardViewModel != nullptr && boardViewModel->getModel() != nullptr) ++boardViewModel->getModel()->powerupBlockers;
  try {
    CancelDragIfAny();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  DetachListeners();
}

// Sends the whole discard pile back to the draw pile. Nothing happens while another reset is
// running or when the board does not allow one; forceDeckReset is handed inverted to that check.
void SolitaireBoardPileController::AtDeckReset(BoardChannel::DeckReset& e) {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (board == nullptr || isDeckResetRunning || !board->CanDoDeckReset(!e.forceDeckReset)) return;
  std::vector<Card*> cards = board->pileDiscard->cards;
  // All cards are looked at before any is turned, so one still in flight stops the reset with the
  // pile unchanged.
  for (const Card* card : cards) {
    if (card == nullptr) throw Exception("Try to deck reset but one card is null in pileDiscard.GetCardsList()");
    if (card->hasViewInTransit) return;
  }
  for (Card* card : cards) card->TurnFaceDown();
  isDeckResetRunning = true;
  ++countDeckReset;
  // The last discarded card goes first: a discard pile of A, B, C is sent as C, B, A.
  std::reverse(cards.begin(), cards.end());
  // With animation this runs after the function has returned, hence its own copy of the cards. A
  // failure takes back the count and turns the cards face up again; either way the running flag
  // falls, without which every later reset and deck touch would be refused.
  auto complete = [this, cards](bool success) {
    if (!success) {
      --countDeckReset;
      for (Card* card : cards) card->TurnFaceUp(false);
    }
    isDeckResetRunning = false;
  };
  if (board->moveWithAnimations) {
    BoardChannel::MoveCardsFromPileToPileWithAnimation move(cards, board->pileDiscard, board->pileDraw,
                                                            Source::PLAYER_INPUT, complete, false);
    move.useReservedMovingPile = board->deckResetMovingPile;
    solitaireBoardBus->Publish(move);
    if (CardPileViewModel* view = boardViewModel->ViewOf(board->deckResetMovingPile))
      if (CardViewModel* top = view->GetFirstCardView()) top->GetSceneObject()->SetAsLastSibling();
    return;
  }
  solitaireBoardBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, board->pileDiscard, board->pileDraw,
                                                                   e.moveCardSource, false, false, false));
  // This path hands no callback to the move, so the reset is completed by hand once the publish
  // returns.
  complete(true);
}

// Offers a new game at most once per Init. With the default limit the offer comes when the second
// reset has been counted and cards have arrived, or on the local player's board as soon as both
// draw and discard piles are empty. Nothing is offered before the deal is done or to a player who
// uses an opponent's board.
void SolitaireBoardPileController::AtCardsReachedDestination() {
  RAVazuruzud::SolitaireBoardModel* board = boardViewModel != nullptr ? boardViewModel->getModel() : nullptr;
  if (board == nullptr || newGameEventSent || !board->dealWasDone || !board->shouldHandleNewGameButton) return;
  if (board->player != nullptr && board->player->IsUsingOpponentBoard()) return;
  const bool local = board->player != nullptr && board->player->IsLocalPlayer();
  const bool offer = countDeckReset == EnableNewGameButtonResetTimes ||
                     (local && board->pileDraw->cards.empty() && board->pileDiscard->cards.empty());
  if (!offer) return;
  // Set before publishing, so a card arriving during the publish cannot cause a second offer.
  newGameEventSent = true;
  BoardChannel::EnableNewGameButton enable(true);
  solitaireBoardBus->Publish(enable);
}

}  // namespace Quenfold
