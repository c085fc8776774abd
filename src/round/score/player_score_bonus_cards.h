#pragma once

#include <vector>

#include "core/base/qf_model.h"

namespace Quenfold::RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

// The deck cards of a classic board that have not reached a foundation yet, for one-time card
// bonuses of other scorers.
class PlayerScoreBonusCards : public QFModel {
 public:
  explicit PlayerScoreBonusCards(RAVazuruzud::SolitaireBoardModel* board);

  // True once per card; the card is then forgotten.
  bool GetOneTimeBonusFor(const RAVazuruzud::Card* card);
  int GetremainingCardsCount() const { return static_cast<int>(cardsLeft.size()); }
  void Release();

  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  std::vector<RAVazuruzud::Card*> cardsLeft;

 private:
  void CalculateMissingCards();
};

}  // namespace Quenfold
