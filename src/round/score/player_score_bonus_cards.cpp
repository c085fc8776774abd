/*
 * Lists the deck cards that are on no foundation when the object is made, then strikes one off for
 * each bonus granted. Cards are matched by pointer, so an equal card of another board is not
 * found.
 */
#include "round/score/player_score_bonus_cards.h"

#include <algorithm>

#include "classic_board/solitaire_board_model.h"

namespace Quenfold {

PlayerScoreBonusCards::PlayerScoreBonusCards(RAVazuruzud::SolitaireBoardModel* classicBoard) : board(classicBoard) {
  CalculateMissingCards();
}

void PlayerScoreBonusCards::CalculateMissingCards() {
  cardsLeft.clear();
  if (board == nullptr) return;
  for (RAVazuruzud::Card* card : board->GetDeckCards()) {
    bool home = false;
    for (const auto& [suit, foundation] : board->pileFoundations)
      home = home || std::find(foundation->cards.begin(), foundation->cards.end(), card) != foundation->cards.end();
    // With 3 of 52 cards already home, 49 are listed and those 3 can never earn a bonus here.
    if (!home) cardsLeft.push_back(card);
  }
}

bool PlayerScoreBonusCards::GetOneTimeBonusFor(const RAVazuruzud::Card* card) {
  auto at = std::find(cardsLeft.begin(), cardsLeft.end(), card);
  if (at == cardsLeft.end()) return false;
  cardsLeft.erase(at);
  return true;
}

void PlayerScoreBonusCards::Release() {
  cardsLeft.clear();
  board = nullptr;
}

}  // namespace Quenfold
