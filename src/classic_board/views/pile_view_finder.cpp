/*
 * Picks a destination for a card by trying piles in a fixed order and asking the board's card
 * rules about each one, without changing the board.
 */
#include "classic_board/views/pile_view_finder.h"

#include "classic_board/foundation_pile_model.h"
#include "classic_board/model/i_card_rules.h"
#include "classic_board/moving_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/deck_discard_pile_model.h"

namespace Quenfold {

CardPileModel* PileViewFinder::GetPileSolutionForCardView(const RAVazuruzud::SolitaireBoardModel& board,
                                                          const CardPileModel* sourcePile,
                                                          const RAVazuruzud::Card* card) {
  if (sourcePile == nullptr || card == nullptr) return nullptr;
  // Cards in a moving pile are judged by the pile they came from, so that the draw test and the
  // checks that skip the source pile see the real origin.
  if (sourcePile->IsMovingPile()) {
    const auto* moving = static_cast<const MovingPileModel*>(sourcePile);
    if (moving->OriginalPile() != nullptr) sourcePile = moving->OriginalPile();
  }
  // Decided before the rules are fetched, so a draw is answered even when the board has no rules.
  if (sourcePile->pileType == CardPileType::Deck_Draw) return board.pileDiscard;
  const RAVazuruzud::ICardRules* rules = board.cardRules.get();
  if (rules == nullptr) return nullptr;
  if (sourcePile->GetLastCard() == card) {
    for (const auto& [suit, foundation] : board.pileFoundations) {
      if (foundation != sourcePile && rules->CanAddCards(card, foundation, sourcePile)) return foundation;
    }
  }
  for (CardPileModel* tableau : board.pilesTableau) {
    if (tableau != sourcePile && rules->CanAddCards(card, tableau, sourcePile)) return tableau;
  }
  return nullptr;
}

}  // namespace Quenfold
