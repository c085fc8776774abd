#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Pile messages; nothing publishes or hears them.
class PilesChannel : public GameEvent {
 public:
  std::string channelName = "PilesChannel";

  class UpdatePileView;
  template <class T1, class T2>
  class CardsAdditionFailed;
};

class PilesChannel::UpdatePileView : public PilesChannel {};

template <class T1, class T2>
class PilesChannel::CardsAdditionFailed : public PilesChannel {
 public:
  CardsAdditionFailed(T1 cards, T2 pile) : cardsList(std::move(cards)), toReturnPile(std::move(pile)) {}
  T1 cardsList;
  T2 toReturnPile;
};

}  // namespace Quenfold
