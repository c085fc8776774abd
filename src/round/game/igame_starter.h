#pragma once

namespace Quenfold {

// What the game screen's modal asks of the round driver on its object when the screen shows.
class IGameStarter {
 public:
  virtual ~IGameStarter() = default;
  virtual void StartGame() = 0;
};

}  // namespace Quenfold
