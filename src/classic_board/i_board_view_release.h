#pragma once

namespace Quenfold {

// A classic board's view that hands its card and pile views back to the pool: the game screen
// calls it before it returns the round's objects, so the pile views are empty by then.
class IBoardViewRelease {
 public:
  virtual ~IBoardViewRelease() = default;
  virtual void ReleaseObjectsToPools() = 0;
};

}  // namespace Quenfold
