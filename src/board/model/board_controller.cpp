/*
 * Checks moves against the card rules and carries them out on the piles of the board state it
 * owns. ValidateMove comes first: depending on the kind of move, it fills in the payload's cards,
 * piles and indices and says whether the move is allowed. DoMove then trusts those fields, checks
 * that they fit the piles and changes the piles, which it marks dirty. Refusals return false,
 * while a payload that lacks what its kind needs can raise an exception.
 */
#include "board/model/board_controller.h"

#include "board/cards/pile.h"
#include "board/model/move_payload.h"
#include "core/util/exceptions.h"

namespace Quenfold::BoardV2 {

namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

}  // namespace

// The counts are read before any part of the object is built, so they must not depend on a
// constructed instance.
BoardController::BoardController(SolitaireBoardModel* board)
    : BoardController(board, BoardState::Create<BoardState>(foundationCount, tableauCount)) {}

BoardController::BoardController(SolitaireBoardModel* board, std::unique_ptr<BoardState> state)
    : SolitaireBoardComponent(board), boardState(std::move(state)) {}

BoardController::~BoardController() = default;

// Builds its own kind of state and hands it over, so no plain BoardState is created first.
DashboardEventsBoardController::DashboardEventsBoardController(SolitaireBoardModel* board)
    : BoardController(board, BoardState::Create<DashboardEventsBoardState>(foundationCount, tableauCount)) {}

BasementBoardController::BasementBoardController(SolitaireBoardModel* board)
    : BoardController(board, BoardState::Create<BasementBoardState>(foundationCount, tableauCount)) {}

// The null test makes a second call harmless. Afterwards boardState is null, and the validators
// that look up piles use it without a test, so none of them may run after release.
void BoardController::CustomRelease() {
  if (boardState) boardState->Clear();
  boardState.reset();
}

bool BoardController::ValidateMove(MovePayload& payload) {
  // An undo is accepted as it stands and gets nothing filled in, so it must arrive with its piles
  // and indices set; DoMove raises on a missing pile or a negative index.
  if (payload.moveCardSource == Source::Undo) return true;
  // Tested before the type, because a hint may have any type and must not go through the rule
  // checks for real moves.
  if (payload.moveCardSource == Source::Hint) return ValidateHint(payload);
  switch (payload.moveCardType) {
    case Type::PileToPile: return ValidatePileToPile(payload);
    case Type::FaceUp:
    case Type::FaceDown: return ValidateFaceChange(payload);
    case Type::DrawDeckReset: return ValidateDeckReset(payload);
    case Type::DragStart: return ValidateDragStart(payload);
    case Type::DragEnd: return ValidateDragEnd(payload);
    case Type::CardTap: return ValidateCardTap(payload);
    default: return true;  // magic and event-card moves are completed by their own validators
  }
}

// Never refuses; it only completes the indices of a card move hint. For a destination holding 5
// cards the index becomes 5, the slot after the last card.
bool BoardController::ValidateHint(MovePayload& hint) {
  if (hint.IsCardMoveHint() && hint.HasCards() && hint.source && hint.destination) {
    hint.sourceCardIndex = hint.source->GetCardIndex(hint.cards.front().get());
    hint.destinationCardIndex = hint.destination->Count();
  }
  return true;
}

// Completes a payload that brings only a card: finds its pile, uses that pile as both source and
// destination for now, and replaces the card list with the cards that would move. Returns false if
// no pile holds the card.
bool BoardController::TakeFromCardsPile(MovePayload& payload) {
  if (!payload.HasCards()) throw Exception("Payload has no card: " + payload.ToString());
  PilePtr fromPile = boardState->GetPileForCard(payload.cards.front().get());
  if (!fromPile) return false;
  // Work with the pile's own card object, whatever description of it the payload brought.
  CardPtr card = fromPile->GetCard(payload.cards.front().get());
  payload.source = fromPile;
  payload.destination = fromPile;
  payload.sourceCardIndex = payload.destinationCardIndex = fromPile->GetCardIndex(card.get());
  // In a tableau pile the cards lying on the chosen one go along with it; from any other pile only
  // the card itself moves.
  if (fromPile->type == Pile::Type::Tableau) {
    fromPile->GetCardsBelow(card.get(), true, payload.cards);
  } else {
    payload.cards.clear();
    payload.cards.push_back(card);
  }
  return true;
}

bool BoardController::ValidateCardTap(MovePayload& payload) {
  if (!payload.HasCards()) throw Exception("Payload has no card: " + payload.ToString());
  // A raw pointer to the payload's first card. The card list is cleared further down, so it must
  // not be used after that point.
  const Card* tapped = payload.cards.front().get();
  int index = -1;
  PilePtr fromPile = boardState->GetPileForCard(tapped, index);
  if (!fromPile) return false;
  // The pile's own card was tapped: every lookup of it in the pile stops where this one did.
  const bool own = fromPile->cards[static_cast<std::size_t>(index)].get() == tapped;
  CardPtr card = own ? fromPile->cards[static_cast<std::size_t>(index)] : fromPile->GetCard(tapped);
  payload.source = fromPile;
  // Drops any destination the payload brought, so a refused tap leaves none behind.
  payload.destination.reset();
  payload.sourceCardIndex = payload.destinationCardIndex = own ? index : fromPile->GetCardIndex(card.get());
  if (!cardRules->CanMoveCard(*card, *fromPile)) return false;
  if (fromPile->type == Pile::Type::Tableau) {
    if (own) {
      payload.cards.clear();
      // Copies from the tapped card to the end of the pile: with 7 cards and index 4, cards 4, 5
      // and 6 move.
      payload.cards.insert(payload.cards.end(), fromPile->cards.begin() + index, fromPile->cards.end());
    } else {
      fromPile->GetCardsBelow(card.get(), true, payload.cards);
    }
  } else {
    payload.cards.clear();
    payload.cards.push_back(card);
  }
  PilePtr destination;
  if (!FindPosition(payload.cards, *fromPile, destination)) return false;
  payload.destination = destination;
  payload.destinationCardIndex = destination->Count();
  return true;
}

// The first pile that accepts wins, and foundations are tried before tableau piles, so a card that
// fits both goes to the foundation. On failure the destination is null.
bool BoardController::FindPosition(const CardList& tappedCards, const Pile& fromPile, PilePtr& destination) const {
  destination.reset();
  // A card from the draw pile can only go to the discard pile, and the rules are not asked.
  if (fromPile.type == Pile::Type::DeckDraw) {
    destination = boardState->GetPile(Pile::Type::DeckDiscard, 0);
    return destination != nullptr;
  }
  for (const PilePtr& foundation : boardState->GetFoundations()) {
    if (cardRules->CanAddCards(tappedCards, fromPile, *foundation)) {
      destination = foundation;
      return true;
    }
  }
  for (const PilePtr& tableau : boardState->GetTableauPiles()) {
    if (cardRules->CanAddCards(tappedCards, fromPile, *tableau)) {
      destination = tableau;
      return true;
    }
  }
  return false;
}

bool BoardController::ValidatePileToPile(MovePayload& payload) {
  switch (payload.moveCardSource) {
    case Source::MoveHistoryDealer: {
      const Card* first = payload.HasCards() ? payload.cards.front().get() : nullptr;
      // An index other than -1 proves that the source pile exists, which is why the code after the
      // throw uses it without a test.
      const int index = first && payload.source ? payload.source->FindCardIndex(first) : -1;
      if (index == -1) {
        throw Exception("Could not find " + (first ? first->ToString() : std::string("null")) + " in source pile " +
                        (payload.source ? payload.source->ToString() : std::string("null")));
      }
      payload.sourceCardIndex = index;
      // A missing destination gives -1 here, and the move is then refused by the last return of
      // this case.
      payload.destinationCardIndex = payload.destination ? payload.destination->Count() : -1;
      // Going from discard back to draw is a deck reset rather than a normal move, so both indices
      // become 0 and the card rules are skipped.
      if (payload.source->type == Pile::Type::DeckDiscard && payload.destination &&
          payload.destination->type == Pile::Type::DeckDraw) {
        payload.sourceCardIndex = 0;
        payload.destinationCardIndex = 0;
        return true;
      }
      return payload.destination && cardRules->CanAddCards(payload.cards, *payload.source, *payload.destination);
    }
    // Only asks the rules and fills in no indices, so they must already be set when the payload
    // reaches DoMove.
    case Source::PlayerInput:
      return payload.source && payload.destination &&
             cardRules->CanAddCards(payload.cards, *payload.source, *payload.destination);
    // Other sources are accepted without consulting the rules.
    default:
      return true;
  }
}

bool BoardController::ValidateDeckReset(MovePayload& payload) {
  PilePtr discard = boardState->GetPile(Pile::Type::DeckDiscard, 0);
  PilePtr draw = boardState->GetPile(Pile::Type::DeckDraw, 0);
  // A reset needs an empty draw pile and at least one discarded card.
  if (!draw->cards.empty()) return false;
  if (discard->cards.empty()) return false;
  // Reversed, because turning the pile over puts the oldest discard on top: A, B, C becomes C, B,
  // A. The last card of the payload is then A, the first of the discard pile, so the source index
  // below is 0.
  payload.cards.assign(discard->cards.rbegin(), discard->cards.rend());
  payload.source = discard;
  payload.sourceCardIndex = discard->GetCardIndex(payload.cards.back().get());
  payload.destination = draw;
  payload.destinationCardIndex = draw->Count();
  return true;
}

// Fills in the payload before deciding, so a refused drag also leaves with its cards and source
// changed. Cards in the draw pile can be tapped but not dragged.
bool BoardController::ValidateDragStart(MovePayload& payload) {
  if (!TakeFromCardsPile(payload)) return false;
  return cardRules->CanMoveCard(*payload.cards.front(), *payload.source) &&
         payload.source->type != Pile::Type::DeckDraw;
}

bool BoardController::ValidateDragEnd(MovePayload& payload) {
  if (!TakeFromCardsPile(payload)) return false;
  // The nearest pile under the run that takes it.
  for (const PilePtr& pile : payload.dropPiles) {
    if (pile && cardRules->CanAddCards(payload.cards, *payload.source, *pile)) {
      payload.destination = pile;
      payload.destinationCardIndex = pile->Count();
      return true;
    }
  }
  return false;
}

bool BoardController::ValidateFaceChange(MovePayload& payload) {
  if (!payload.source || payload.source->type == Pile::Type::Initial || !payload.HasCards()) return false;
  const Card& card = *payload.cards.front();
  // Turning down requires a card that is face up and turning up one that is face down, so
  // repeating a turn is refused.
  if (payload.moveCardType == Type::FaceDown) return card.face == Card::Face::Up;
  return card.face == Card::Face::Down;
}

void BoardController::MoveCards(MovePayload& payload, bool atIndex) {
  Pile& source = *payload.source;
  Pile& destination = *payload.destination;
  // Removal comes first, so when both piles are the same the index counts positions in the pile
  // without the moved cards.
  source.RemoveCards(payload.cards);
  if (atIndex) {
    destination.AddCardsAtIndex(payload.cards, payload.destinationCardIndex);
  } else {
    destination.AddCards(payload.cards);
  }
  source.MarkDirty();
  destination.MarkDirty();
}

void BoardController::DoMove(MovePayload& payload) {
  // Hints are only shown, so they must leave the piles untouched.
  if (payload.moveCardSource == Source::Hint) return;
  switch (payload.moveCardType) {
    case Type::PileToPile:
    case Type::DrawDeckReset:
    case Type::DragEnd:
    case Type::CardTap:
    case Type::LightCardGrow:
    case Type::TreasureHuntCardGrow: {
      // Refuse before touching anything: an index past the destination's end (after the cards
      // left it, when both piles are one) would corrupt the pile.
      const bool samePile = payload.source == payload.destination;
      // With 6 cards in the destination, index 6 still fits and appends. If 2 of those cards are
      // the ones being moved, only 4 remain, so index 5 raises.
      const int roomAfterRemoval =
          payload.destination ? payload.destination->Count() - (samePile ? static_cast<int>(payload.cards.size()) : 0)
                              : -1;
      if (payload.destinationCardIndex < 0 || payload.sourceCardIndex < 0 || !payload.source ||
          !payload.destination || payload.destinationCardIndex > roomAfterRemoval) {
        throw Exception("Received incorrect indices in DoMove! Payload " + payload.ToString());
      }
      MoveCards(payload, true);
      return;
    }
    case Type::Magic:
    case Type::FreeMagic:
      // Comes before the pile check, so a light card or an empty payload returns quietly even when
      // piles are missing.
      if (!payload.HasCards() || payload.cards.front()->AsLightCard()) return;
      if (!payload.source || !payload.destination) {
        throw Exception("Received incorrect piles in DoMove! Payload " + payload.ToString());
      }
      // Magic moves append to the destination, so their indices are neither checked nor used.
      MoveCards(payload, false);
      return;
    case Type::FaceUp:
    case Type::FaceDown: {
      if (!payload.source || !payload.HasCards()) return;
      // Looks up the pile's own card object, since the payload may hold a different one for the
      // same card; changing that one would leave the pile as it was.
      CardPtr card = payload.source->GetCard(payload.cards.front().get());
      if (!card) return;
      card->face = payload.moveCardType == Type::FaceUp ? Card::Face::Up : Card::Face::Down;
      payload.source->MarkDirty();
      return;
    }
    // A drag start ends here: it is validated but moves nothing until the drag ends.
    default:
      return;
  }
}

}  // namespace Quenfold::BoardV2
