#pragma once

#include <map>
#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class CardPileViewModel;
class CardViewModel;
namespace RAVazuruzud {
class Card;
}

// Stand-in: the user's classic board view in the game modal; the classic board grows its pile views.
class SolitaireBoardKlondikeVM : public QFBehaviour {
 public:
  // The view of each card on the board.
  std::map<const RAVazuruzud::Card*, CardViewModel*> cardToView;
  CardPileViewModel* drawPileView = nullptr;
  CardPileViewModel* discardPileView = nullptr;
  // By suit, SPADE to CLUB.
  std::vector<CardPileViewModel*> foundationPileViews;
  std::vector<CardPileViewModel*> tableauPileViews;
};

}  // namespace Quenfold
