/*
 * Equips the board with debug card views and the debug pile height calculator.
 */
#include "board_view/views/debug_solitaire_board_view.h"

#include "board_view/views/pile_view_height_calculator.h"

namespace Quenfold {

void DebugSolitaireBoardView::InitAtStart() {
  EventsSolitaireBoardView::InitAtStart();
  // Set after the base class's start, so that nothing chosen there replaces it.
  cardPrefab = kDebugCardTemplate;
}

std::unique_ptr<PileViewHeightCalculator> DebugSolitaireBoardView::MakeHeightCalculator() {
  return std::make_unique<DebugPileViewHeightCalculator>(cardHeight, defaultPileHeight, currentTableauContainerHeight);
}

}  // namespace Quenfold
