/*
 * Turns the opening layout into deal payloads and hands them to the board one at a time. DealCards
 * must fill the tableau piles before the draw pile, because the draw pile takes whatever Initial
 * still holds.
 */
#include "board/model/deck_dealer.h"

#include <algorithm>

#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"

namespace Quenfold::BoardV2 {

namespace {

void Deal(SolitaireBoardModel& board, const CardList& cards, const PilePtr& from, const PilePtr& to) {
  MovePayload* deal = MovePayload::CardDeal(cards, from, to);
  // Lets FinishedProcessing return the payload to its pool; nothing here keeps the pointer to do
  // so.
  deal->releaseAfterProcessing = true;
  board.ProcessMovePayload(*deal);
}

}  // namespace

void DeckDealer::DealCards() {
  DealCardsToPiles();
  DealCardsToDeck();
}

void DeckDealer::DealCardsToPiles() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr initial = state.GetPile(Pile::Type::Initial, 0);
  const auto& tableaus = state.GetTableauPiles();
  for (std::size_t i = 0; i < tableaus.size(); ++i) {
    // Seven piles take 1 + 2 + ... + 7 = 28 cards; a short Initial pile gives its last cards and
    // the loop then stops.
    const std::size_t n = std::min(i + 1, initial->cards.size());
    if (n == 0) return;
    CardList cards(initial->cards.begin(), initial->cards.begin() + static_cast<std::ptrdiff_t>(n));
    Deal(*myBoard, cards, initial, tableaus[i]);
  }
}

void DeckDealer::DealCardsToDeck() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr initial = state.GetPile(Pile::Type::Initial, 0);
  if (initial->cards.empty()) return;
  CardList cards = initial->cards;
  Deal(*myBoard, cards, initial, state.GetPile(Pile::Type::DeckDraw, 0));
}

void DeckDealer::TestDeal() {
  BoardState& state = *myBoard->boardController->boardState;
  PilePtr initial = state.GetPile(Pile::Type::Initial, 0);
  PlayingCard tenOfClubs(nullptr, PlayingCard::Suit::Club, PlayingCard::Value::Ten);
  // The local card is just a search key; the dealt card is the pile's own.
  CardPtr card = initial->GetCard(&tenOfClubs);
  if (!card) return;
  Deal(*myBoard, CardList{card}, initial, state.GetPile(Pile::Type::DeckDraw, 0));
}

}  // namespace Quenfold::BoardV2
