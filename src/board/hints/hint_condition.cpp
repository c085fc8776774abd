/*
 * Decides which hint fits the present board. Each condition either returns a new hint, which the
 * caller then owns, or null to pass. The pile conditions walk pairs of piles in a fixed order and
 * stop at the first pair that suits, so pile order decides between equally good moves. The others
 * go by card counts, deck resets, the magic manager or the hints given before. None of them moves
 * a card.
 */
#include "board/hints/hint_condition.h"

#include <optional>
#include <vector>

#include "board/aids/magic_manager_board_v2.h"
#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/card_rules.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "economy/currencies_channel.h"

namespace Quenfold::BoardV2::Hint {


namespace {

BoardState& StateOf(SolitaireBoardModel& board) { return *board.boardController->boardState; }

bool Accepts(SolitaireBoardModel& board, const CardPtr& card, const Pile& from, const Pile& to) {
  return CanAddCard(*board.boardController->cardRules, card, from, to);
}

bool Movable(SolitaireBoardModel& board, const Card& card, const Pile& from) {
  return board.boardController->cardRules->CanMoveCard(card, from);
}

// A card that is not a playing card counts as no King.
bool IsKing(const Card& card) {
  const PlayingCard* playing = card.AsPlayingCard();
  return playing && playing->value == PlayingCard::Value::King;
}

PilePtr DiscardOf(BoardState& state) { return state.GetPile(Pile::Type::DeckDiscard, 0); }
PilePtr DrawOf(BoardState& state) { return state.GetPile(Pile::Type::DeckDraw, 0); }

// The head of the face-up run: the first face-up card counted from the bottom.
CardPtr LowestFaceUp(const Pile& pile) {
  // The list runs from bottom to top. For down, down, Nine up, Eight up this gives the Nine, the
  // card that takes the rest of the run with it.
  for (const CardPtr& card : pile.cards) {
    if (card->face == Card::Face::Up) return card;
  }
  return nullptr;
}

// The same as the pile's own entry, for walks that only ask about it.
const CardPtr* LowestFaceUpIn(const Pile& pile) {
  // The address points into the pile's own list, so it holds only while that list is unchanged.
  for (const CardPtr& card : pile.cards) {
    if (card->face == Card::Face::Up) return &card;
  }
  return nullptr;
}

}  // namespace

// The discard pile is tried against all foundations before any tableau, so its card wins when both
// could go up.
Hint* FoundationHintCondition::Evaluate(SolitaireBoardModel& board) {
  BoardState& state = StateOf(board);
  const PilePtr discard = DiscardOf(state);
  for (const PilePtr& foundation : state.GetFoundations()) {
    if (Hint* hint = EvaluatePiles(discard, foundation, board)) return hint;
  }
  for (const PilePtr& tableau : state.GetTableauPiles()) {
    for (const PilePtr& foundation : state.GetFoundations()) {
      if (Hint* hint = EvaluatePiles(tableau, foundation, board)) return hint;
    }
  }
  return nullptr;
}

Hint* TableauHintCondition::Evaluate(SolitaireBoardModel& board) {
  const auto& tableaus = StateOf(board).GetTableauPiles();
  for (const PilePtr& from : tableaus) {
    for (const PilePtr& to : tableaus) {
      if (from == to) continue;
      if (Hint* hint = EvaluatePiles(from, to, board)) return hint;
    }
  }
  return nullptr;
}

Hint* DiscardHintCondition::Evaluate(SolitaireBoardModel& board) {
  BoardState& state = StateOf(board);
  const PilePtr discard = DiscardOf(state);
  for (const PilePtr& tableau : state.GetTableauPiles()) {
    if (Hint* hint = EvaluatePiles(discard, tableau, board)) return hint;
  }
  return nullptr;
}

Hint* HintCondition::CardsToFoundation::EvaluatePiles(const PilePtr& first, const PilePtr& foundation,
                                                      SolitaireBoardModel& board) {
  const CardPtr top = first->GetLastCard();
  if (!top || !Movable(board, *top, *first) || !Accepts(board, top, *first, *foundation)) return nullptr;
  return Hint::CardHint(top, first, foundation);
}

// Asks CanMoveCard once per pile instead of once per foundation. The discard pile still comes
// first, as in the base walk.
Hint* HintCondition::CardsToFoundation::Evaluate(SolitaireBoardModel& board) {
  BoardState& state = StateOf(board);
  const auto& foundations = state.GetFoundations();
  if (foundations.empty()) return nullptr;
  const ICardRules* rules = board.boardController->cardRules.get();
  // Whether the top card may be taken does not depend on the foundation it is asked about. The
  // questions read the pile's own card; only a hint takes a hold of it.
  auto fromPile = [&](const PilePtr& first) -> Hint* {
    if (first->cards.empty()) return nullptr;
    const CardPtr& top = first->cards.back();
    if (!rules->CanMoveCard(*top, *first)) return nullptr;
    for (const PilePtr& foundation : foundations) {
      if (!CanAddCard(*rules, top, *first, *foundation)) continue;
      const CardPtr card = top;
      return Hint::CardHint(card, first, foundation);
    }
    return nullptr;
  };
  if (Hint* hint = fromPile(DiscardOf(state))) return hint;
  for (const PilePtr& tableau : state.GetTableauPiles()) {
    if (Hint* hint = fromPile(tableau)) return hint;
  }
  return nullptr;
}

// Same answer as the base walk with EvaluatePiles, but the head of the run and its movability are
// worked out at most once per source pile. Keep the tests here and in EvaluatePiles in step.
Hint* HintCondition::UnlockCardOrEmptySpace::Evaluate(SolitaireBoardModel& board) {
  const auto& tableaus = StateOf(board).GetTableauPiles();
  const ICardRules* rules = board.boardController->cardRules.get();
  for (const PilePtr& from : tableaus) {
    // The run's head and whether it may be taken, asked once for every other pile; the
    // questions read the pile's own card, only a hint takes a hold of it.
    const CardPtr* card = nullptr;
    // Has no value until the rules have been asked, which happens only once a target with cards
    // turns up. Below, !movable means not asked yet and !*movable means the answer was no.
    std::optional<bool> movable;
    bool looked = false;
    for (const PilePtr& to : tableaus) {
      if (from == to) continue;
      if (!looked) {
        card = LowestFaceUpIn(*from);
        looked = true;
      }
      // Without a face-up card no target can help, so the walk goes on to the next source pile.
      if (!card) break;
      // Empty targets are left to MoveKingFromPile, which has no such test.
      if (to->Count() == 0) continue;
      if (!movable) movable = rules->CanMoveCard(**card, *from);
      if (!*movable) break;
      if (!CanAddCard(*rules, *card, *from, *to)) continue;
      // The run's head is also the bottom card, so moving it leaves the pile empty.
      const bool emptiesPile = from->cards.front() == *card;
      if (!emptiesPile && IsKing(**card)) continue;
      // Copied before the hint is made, so the hint gets a hold of its own and not a pointer into
      // the pile.
      const CardPtr head = *card;
      return Hint::CardHint(head, from, to);
    }
  }
  return nullptr;
}

// Judges a single pair by the same tests as the walk above, with nothing remembered between pairs.
Hint* HintCondition::UnlockCardOrEmptySpace::EvaluatePiles(const PilePtr& from, const PilePtr& to,
                                                           SolitaireBoardModel& board) {
  const CardPtr card = LowestFaceUp(*from);
  if (!card || to->Count() == 0) return nullptr;
  if (!Movable(board, *card, *from) || !Accepts(board, card, *from, *to)) return nullptr;
  // Worth it when the move empties the pile or uncovers the card beneath; a King that does
  // neither is the next condition's business.
  const bool emptiesPile = from->cards.front() == card;
  if (!emptiesPile && IsKing(*card)) return nullptr;
  return Hint::CardHint(card, from, to);
}

namespace {

// Whether taking this King uncovers a face-down card: the nearest valid card beneath it.
bool UncoversFaceDown(const Pile& from, const Card& king) {
  const int index = from.FindCardIndex(&king);
  for (int i = index - 1; i >= 0; --i) {
    const Card& beneath = *from.cards[static_cast<std::size_t>(i)];
    // Cards that are not valid are looked through; the first valid one decides.
    if (!beneath.IsValid()) continue;
    return beneath.face == Card::Face::Down;
  }
  return false;
}

}  // namespace

Hint* HintCondition::MoveKingFromPile::Evaluate(SolitaireBoardModel& board) {
  const auto& tableaus = StateOf(board).GetTableauPiles();
  for (const PilePtr& from : tableaus) {
    // Only the King, whether it may be taken and what it uncovers depend on this pile alone.
    const CardPtr card = LowestFaceUp(*from);
    // The tests run from cheap to dear and end the work on this pile before any target is looked
    // at.
    if (!card || !IsKing(*card) || !Movable(board, *card, *from) || !UncoversFaceDown(*from, *card)) continue;
    for (const PilePtr& to : tableaus) {
      if (from == to) continue;
      if (Accepts(board, card, *from, *to)) return Hint::CardHint(card, from, to);
    }
  }
  return nullptr;
}

Hint* HintCondition::MoveKingFromPile::EvaluatePiles(const PilePtr& from, const PilePtr& to,
                                                     SolitaireBoardModel& board) {
  const CardPtr card = LowestFaceUp(*from);
  if (!card || !IsKing(*card)) return nullptr;
  if (!Movable(board, *card, *from) || !Accepts(board, card, *from, *to)) return nullptr;
  // Only worth it when it uncovers a face-down card.
  if (!UncoversFaceDown(*from, *card)) return nullptr;
  return Hint::CardHint(card, from, to);
}

// Takes only a King from the discard pile; MoveCardFromDiscard makes the same tests without that
// limit.
Hint* HintCondition::MoveKingFromDiscard::EvaluatePiles(const PilePtr& discard, const PilePtr& tableau,
                                                        SolitaireBoardModel& board) {
  const CardPtr top = discard->GetLastCard();
  if (!top || !IsKing(*top)) return nullptr;
  if (!Movable(board, *top, *discard) || !Accepts(board, top, *discard, *tableau)) return nullptr;
  return Hint::CardHint(top, discard, tableau);
}

Hint* HintCondition::MoveCardFromDiscard::EvaluatePiles(const PilePtr& discard, const PilePtr& tableau,
                                                        SolitaireBoardModel& board) {
  const CardPtr top = discard->GetLastCard();
  if (!top || !Movable(board, *top, *discard) || !Accepts(board, top, *discard, *tableau)) return nullptr;
  return Hint::CardHint(top, discard, tableau);
}

Hint* HintCondition::MagicAfterDeckReset::Evaluate(SolitaireBoardModel& board) {
  if (!board.managers) return nullptr;
  auto* roundData = board.managers->GetComponent<IDeckResetCount>();
  // Passes until the deck has been reset at least twice since the last foundation move; a count of
  // 1 is not enough.
  if (!roundData || roundData->DeckResetCountSinceLastFoundationMove() <= 1) return nullptr;
  auto* magic = board.managers->GetComponent<MagicManagerBoardV2>();
  if (!magic || !magic->CanUseMagic()) return nullptr;
  return Hint::MagicHint();
}

// An empty draw pile has no top card, so the condition passes and leaves the board to the reset
// and magic conditions.
Hint* HintCondition::DrawCard::Evaluate(SolitaireBoardModel& board) {
  BoardState& state = StateOf(board);
  const PilePtr draw = DrawOf(state);
  const CardPtr top = draw->GetLastCard();
  if (!top) return nullptr;
  return Hint::DrawHint(top, draw, DiscardOf(state));
}

Hint* HintCondition::DeckReset::Evaluate(SolitaireBoardModel& board) {
  // A discard pile of 0 or 1 cards gives no reset hint; MagicWhenDrawIsEmpty covers those counts.
  // The draw pile is not looked at here.
  if (StateOf(board).GetDiscardPileCardsCount() < 2) return nullptr;
  return Hint::DeckResetHint();
}

Hint* HintCondition::MagicWhenDrawIsEmpty::Evaluate(SolitaireBoardModel& board) {
  BoardState& state = StateOf(board);
  // Needs an empty draw pile and at most one discarded card, a deck that neither a draw nor a
  // reset hint would serve.
  if (state.GetDrawPileCardsCount() != 0 || state.GetDiscardPileCardsCount() > 1) return nullptr;
  return Hint::MagicHint();
}

// Proposes magic when the recent hints were just draws and resets while face-down cards remain in
// the tableau.
Hint* HintCondition::HasMagicAndFacedownCardsAfterDeckreset::Evaluate(SolitaireBoardModel& board) {
  // The balance itself does not decide; a missing keeper is a set-up fault worth raising.
  std::optional<int> balance;
  CurrenciesChannel::GetAvailableCurrency<Currency::Magic> query(
      [&balance](int quantity, std::int64_t /*timestamp*/) { balance = quantity; });
  // The answer has to arrive during this call: the callback writes to a local variable, which is
  // read on the next line.
  EventBus::Instance().Publish(query);
  if (!balance) throw InvalidOperationException(kNoMagicManagerError);

  BoardState& state = StateOf(board);
  // The number of past hints to look at grows with the deck. With 5 cards to draw and 3 discarded,
  // n is 8 and becomes 10; a single card leaves it at 1. With no cards at all the history is not
  // asked.
  int n = state.GetDrawPileCardsCount() + state.GetDiscardPileCardsCount();
  if (n >= 2) n += 2;
  bool recentDraws = n == 0;
  if (!recentDraws) {
    HintManager* manager = board.managers ? board.managers->GetComponent<HintManager>() : nullptr;
    static const std::vector<HintPowerUp::HintType> kDraws{HintPowerUp::HintType::DrawCard,
                                                           HintPowerUp::HintType::ResetDeck};
    // Without a hint manager there is no history to go by, and the condition passes.
    recentDraws = manager && manager->AreLastHintsOfType(kDraws, n);
  }
  // One face-down card is not enough; at least two must remain.
  if (recentDraws && state.TableauCardCount(Card::Face::Down) > 1) return Hint::MagicHint();
  return nullptr;
}

}  // namespace Quenfold::BoardV2::Hint
