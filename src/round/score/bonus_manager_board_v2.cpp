/*
 * Goes through the other boards of the round and asks each one's PlayerScoreBonusCardsBoardV2
 * whether a like card was already struck off. A null board, or one without managers or that
 * component, counts as not having sent the card.
 */
#include "round/score/bonus_manager_board_v2.h"

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "round/score/player_score_bonus_cards_board_v2.h"

namespace Quenfold::BoardV2 {

bool BonusManagerBoardV2::HasOpponentScoredFirst(const BoardV2::Card* card,
                                                 const BoardV2::SolitaireBoardModel* playerBoard) const {
  for (BoardV2::SolitaireBoardModel* board : boards) {
    if (!board || board == playerBoard || !board->managers) continue;
    auto* bonusCards = board->managers->GetComponent<PlayerScoreBonusCardsBoardV2>();
    if (bonusCards && bonusCards->WasCardSendToFoundation(card)) return true;
  }
  return false;
}

}  // namespace Quenfold::BoardV2
