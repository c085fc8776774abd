#pragma once

namespace Quenfold::UndoPowerUp {

// Stand-in: the classic board's move history; the classic undo power-up grows it.
class UndoManager {
 public:
  virtual ~UndoManager() = default;
  // A move can be taken back.
  virtual bool HasAvailableMoves() const { return false; }
};

}  // namespace Quenfold::UndoPowerUp
