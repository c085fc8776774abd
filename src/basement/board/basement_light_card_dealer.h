#pragma once

#include <memory>

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"
#include "core/random/qf_random.h"

namespace Quenfold {

// Makes the floor's light cards and hides them under the tableau's face-down cards. The basement
// seed and the floor number seed the places, so a replayed round finds its light cards where they
// were. Outside an active basement it makes no cards.
class BasementLightCardDealer : public BoardV2::SolitaireBoardComponent {
 public:
  explicit BasementLightCardDealer(BoardV2::SolitaireBoardModel* board);
  ~BasementLightCardDealer() override;

  BoardV2::CardList CreateCards();
  void DealCards();
  bool DealComplete() const { return dealComplete; }
  void CustomRelease() override;

 private:
  std::unique_ptr<QFRandom> random;
  bool dealComplete = false;
};

}  // namespace Quenfold
