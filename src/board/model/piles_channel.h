/*
 * Declares a base message and two nested ones derived from it, the second a template over its
 * payload's types.
 */
#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Pile messages; nothing publishes or hears them.
struct PilesChannel : GameEvent {
  std::string channelName = "PilesChannel";

  struct UpdatePileView;
  template <class T1, class T2>
  struct CardsAdditionFailed;
};

// Defined out here because a base class must be complete, which PilesChannel is after its closing
// brace.
struct PilesChannel::UpdatePileView : PilesChannel {};

template <class T1, class T2>
struct PilesChannel::CardsAdditionFailed : PilesChannel {
  CardsAdditionFailed(T1 cards, T2 pile) : cardsList(std::move(cards)), toReturnPile(std::move(pile)) {}
  T1 cardsList;
  T2 toReturnPile;
};

}  // namespace Quenfold
