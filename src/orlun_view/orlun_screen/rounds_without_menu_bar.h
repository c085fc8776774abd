#pragma once

namespace Quenfold {

class IEventBus;
class ListenerOwner;

// Stand-in: the rounds the menu bar runs, while the build has no menu bar (its screen declines):
// the Orlun screen opens the next round itself and answers the end-of-round transition at once.
struct RoundsWithoutMenuBar {
  static bool Active();
  // Opens the next round when there is no menu bar to do it.
  static void OpenNextRound();
  // Answers the end-of-round transition with the curtain message, for `owner` while it listens.
  static void Listen(ListenerOwner* owner, IEventBus& bus);
};

}  // namespace Quenfold
