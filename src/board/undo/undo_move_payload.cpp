/*
 * Builds undo requests from pooled payloads and extends the base payload's text with the original
 * move's type once the payload is valid.
 */
#include "board/undo/undo_move_payload.h"

namespace Quenfold {

UndoMovePayload* UndoMovePayload::Undo() {
  UndoMovePayload* payload = ObjectPool::Get<UndoMovePayload>();
  payload->moveCardType = Type::Undo;
  payload->moveCardSource = Source::PlayerInput;
  return payload;
}

std::string UndoMovePayload::ToString() const {
  std::string text = MovePayload::ToString();
  if (isValid) text += std::string(" OriginalType:") + TypeName(originalType);
  return text;
}

}  // namespace Quenfold
