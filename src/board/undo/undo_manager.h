#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold::BoardV2::Undo {

class MoveHistory;

// Decides which moves the history records, when undo is allowed, when the undo steps are thrown
// away (after magic, and after a foundation move that one-way foundations forbid undoing), and
// carries out an undo once its payload's animation has ended.
class UndoManager : public SolitaireBoardComponent, public IMoveCallbackListener, public IMoveValidator {
 public:
  explicit UndoManager(SolitaireBoardModel* board);
  ~UndoManager() override;

  void AttachListeners(MovePayload& payload) override;
  bool ValidateMove(MovePayload& payload) override;
  bool CanUseUndo() const;

  void CustomRelease() override;

  // Whether the history records a payload of this type.
  static bool IsRecordedForUndo(const MovePayload& payload);

 private:
  void AtValidMove(MovePayload& payload);
  void AtFinishedProcessing(MovePayload& payload);
  void AtAnimationFinished(MovePayload& payload);

  MoveHistory* History() const;
  bool IsDragging() const;
  void LockUndo();
  void UnlockUndo();
};

}  // namespace Quenfold::BoardV2::Undo
