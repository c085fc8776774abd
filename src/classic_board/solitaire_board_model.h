#pragma once

#include <memory>

namespace Quenfold {
class IEventBus;
class Player;
}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// Stand-in: the classic board as board messages and round data carry it; the classic board grows it into
// its model.
class SolitaireBoardModel {
 public:
  virtual ~SolitaireBoardModel() = default;
  // Cards the board holds back from play (the auto-win button's toggle mode waits for none).
  virtual int GetBlockedCardsCount() const { return 0; }
  Player* player = nullptr;
  // The board's own bus.
  std::shared_ptr<IEventBus> myBus;
  // Set by the end-of-round manager; the board's end-of-round messages travel there.
  std::shared_ptr<IEventBus> endGameManagerBus;
};

}  // namespace Quenfold::RAVazuruzud
