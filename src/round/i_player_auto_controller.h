#pragma once

namespace Quenfold {

// A computer opponent's move engine as the round's debug tools and shops see it.
class IPlayerAutoController {
 public:
  virtual ~IPlayerAutoController() = default;
  // Starts playing when stopped; otherwise nothing.
  virtual void Start() = 0;
  // The opponent makes no more moves; its board is marked stuck at the engine's next step.
  virtual void Stop() = 0;
};

}  // namespace Quenfold
