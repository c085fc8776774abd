#pragma once

#include <memory>

#include "board_view/views/events_solitaire_board_view.h"

namespace Quenfold {

// The board view of the developers' debug board: its playing cards are debug cards, which show
// their faces even face down, and its tableau spreads face-down cards half a card apart, so every
// card of the deal can be read. It gives event cards their views as the events' board does: the
// debug game deals them too.
class DebugSolitaireBoardView : public EventsSolitaireBoardView {
 public:
  void InitAtStart() override;

 protected:
  std::unique_ptr<PileViewHeightCalculator> MakeHeightCalculator() override;
};

}  // namespace Quenfold
