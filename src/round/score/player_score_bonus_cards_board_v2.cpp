/*
 * Keeps the board's cards that still wait for their first trip to a foundation, read from the
 * board state by CalculateMissingCards, which must run before the lookups mean anything. The
 * board's own scorer asks by card object and uses the card up; other boards ask by suit and value
 * and change nothing.
 */
#include "round/score/player_score_bonus_cards_board_v2.h"

#include <algorithm>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"

namespace Quenfold::BoardV2 {


void PlayerScoreBonusCardsBoardV2::CalculateMissingCards() {
  CardList left;
  if (myBoard && myBoard->boardController && myBoard->boardController->boardState) {
    const BoardV2::BoardState& state = *myBoard->boardController->boardState;
    for (const BoardV2::CardPtr& card : state.GetAllCards()) {
      BoardV2::PilePtr pile = state.GetPileForCard(card.get());
      // A card that lies in no pile counts as waiting.
      if (!pile || pile->type != Pile::Type::Foundation) left.push_back(card);
    }
  }
  // Assigned even when there is no board state, so after this call the list exists, if only empty.
  cardsLeft = std::move(left);
}

bool PlayerScoreBonusCardsBoardV2::GetOneTimeBonusFor(const Card* card) {
  if (!cardsLeft || !card) return false;
  auto it = std::find_if(cardsLeft->begin(), cardsLeft->end(), [card](const auto& c) { return c.get() == card; });
  if (it == cardsLeft->end()) return false;
  cardsLeft->erase(it);
  return true;
}

// Absence from the list is what counts as sent. While a seven of hearts waits here, another
// board's seven of hearts gets false; once it is struck off, true.
bool PlayerScoreBonusCardsBoardV2::WasCardSendToFoundation(const Card* card) const {
  if (!card) return false;
  const BoardV2::PlayingCard* asked = card->AsPlayingCard();
  if (cardsLeft) {
    for (const BoardV2::CardPtr& left : *cardsLeft) {
      const BoardV2::PlayingCard* waiting = left->AsPlayingCard();
      if (asked && waiting && asked->suit == waiting->suit && asked->value == waiting->value) return false;
    }
  }
  return true;
}

int PlayerScoreBonusCardsBoardV2::GetRemainingCardsCount() const {
  return cardsLeft ? static_cast<int>(cardsLeft->size()) : 0;
}

void PlayerScoreBonusCardsBoardV2::CustomRelease() {
  // The list is emptied but not unset, so later requests for a bonus are refused and the count is
  // 0.
  if (cardsLeft) cardsLeft->clear();
}

}  // namespace Quenfold::BoardV2
