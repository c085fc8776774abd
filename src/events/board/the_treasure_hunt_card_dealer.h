#pragma once

#include <memory>

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"
#include "core/random/qf_random.h"

namespace Quenfold {

class DashboardEventsManager;

// Makes the floor's treasure card while a treasure hunt is Active and hides it under the
// tableau's face-down cards. The hunt's seed (the Orlun seed plus the floor) picks the place, so a
// replayed or resumed round finds the card where it was.
class TheTreasureHuntCardDealer : public BoardV2::SolitaireBoardComponent {
 public:
  explicit TheTreasureHuntCardDealer(BoardV2::SolitaireBoardModel* board);
  ~TheTreasureHuntCardDealer() override;

  BoardV2::CardList CreateCards();
  void DealCards();
  bool DealComplete() const { return dealComplete; }
  void CustomRelease() override;

 private:
  void Deal();

  std::unique_ptr<QFRandom> random;
  bool dealComplete = false;
  DashboardEventsManager* dashboardEventsManager = nullptr;
};

}  // namespace Quenfold
