/*
 * Runs the base spawning for every card, then adds a view from lightCardPrefab for non-null light
 * cards.
 */
#include "basement/board/basement_solitaire_board_view.h"

#include "board/cards/card.h"

namespace Quenfold {

void BasementSolitaireBoardView::SpawnCardPrefab(const std::shared_ptr<BoardV2::Card>& card) {
  SolitaireBoardView::SpawnCardPrefab(card);
  if (card && card->AsLightCard()) SpawnCardView(card, lightCardPrefab);
}

}  // namespace Quenfold
