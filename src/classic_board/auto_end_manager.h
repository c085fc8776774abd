#pragma once

namespace Quenfold {

// Stand-in: the classic board's auto-end of one player's board, switched on and off by the classic
// round driver, the auto-win runner and the debug menu; the classic board grows it with its moves.
class AutoEndManager {
 public:
  virtual ~AutoEndManager() = default;
  virtual void Enable() { isEnabled = true; }
  virtual void Disable() { isEnabled = false; }

  bool isEnabled = false;
};

}  // namespace Quenfold
