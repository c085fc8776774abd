#pragma once

#include <functional>

namespace Quenfold {

class IEventBus;

// What currency features ask of the running round, whose board and driver come in later layers;
// the round fills these in at boot. Empty hooks mean no round.
struct RunningRoundHooks {
  // The bus of the running round's user board; none outside a round.
  static inline std::function<IEventBus*()> userBoardBus;
  // Publishes the board's narrow-loss timer start, giving the player that many extra minutes.
  static inline std::function<void(IEventBus& boardBus, int minutes)> startNarrowLossTimer;
  // Publishes the magic button's glow on the board's bus.
  static inline std::function<void(IEventBus& boardBus)> animateMagicButtonHint;
};

}  // namespace Quenfold
