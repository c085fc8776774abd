#pragma once

#include <string>

#include "board/model/move_payload.h"

namespace Quenfold {

// An undo request; when validated it names the type of the move it takes back.
class UndoMovePayload : public BoardV2::MovePayload {
 public:
  static constexpr int kPoolSize = 30;

  Type originalType = Type::PileToPile;

  // From the undo pool, type Undo, source PlayerInput.
  static UndoMovePayload* Undo();

  std::string ToString() const override;
};

}  // namespace Quenfold
