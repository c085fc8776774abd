#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class CardPileModel;
class CardViewModel;

// Stand-in: the view of a classic pile; the classic board grows its layout and highlights.
class CardPileViewModel : public QFBehaviour {
 public:
  CardViewModel* TopCardView() const { return cardViews.empty() ? nullptr : cardViews.back(); }

  CardPileModel* model = nullptr;
  // Bottom to top.
  std::vector<CardViewModel*> cardViews;
};

}  // namespace Quenfold
