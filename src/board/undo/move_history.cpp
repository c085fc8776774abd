#include "board/undo/move_history.h"

#include <algorithm>

namespace Quenfold::BoardV2::Undo {

int MoveHistory::MoveSet::MovesCount(MovePayload::Type moveType) const {
  return static_cast<int>(std::count_if(atomicMoves.begin(), atomicMoves.end(),
                                        [moveType](const MovePtr& m) { return m->moveCardType == moveType; }));
}

MoveHistory::~MoveHistory() = default;

bool MoveHistory::IsLastHistoryMoveMagic() const {
  const MovePayload* first = currentMoveSet ? currentMoveSet->GetFirstMove() : nullptr;
  return first && first->IsMagicMove();
}

bool MoveHistory::IsLastHistoryMoveToFoundation() const {
  const MovePayload* first = currentMoveSet ? currentMoveSet->GetFirstMove() : nullptr;
  return first && first->destination && first->destination->type == Pile::Type::Foundation;
}

void MoveHistory::Clear() {
  history.clear();
  currentMoveSet = nullptr;
}

void MoveHistory::ClearAll() {
  Clear();
  rawHistory.clear();
}

}  // namespace Quenfold::BoardV2::Undo
