/*
 * Spawns views for light and treasure-hunt cards after the base class has had its turn; other
 * cards and null get nothing extra.
 */
#include "board_view/views/events_solitaire_board_view.h"

#include "board/cards/card.h"

namespace Quenfold {

void EventsSolitaireBoardView::SpawnCardPrefab(const std::shared_ptr<BoardV2::Card>& card) {
  SolitaireBoardView::SpawnCardPrefab(card);
  if (!card) return;
  if (card->AsLightCard()) {
    SpawnCardView(card, lightCardPrefab);
  } else if (card->AsTreasureHuntCard()) {
    SpawnCardView(card, treasureHuntCardPrefab);
  }
}

}  // namespace Quenfold
