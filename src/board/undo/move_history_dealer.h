#pragma once

#include <memory>

#include "board/base/solitaire_board_component.h"
#include "board/model/move_payload.h"

namespace Quenfold {
class BoardStateQFModule;
}

namespace Quenfold::BoardV2::Undo {

class MoveHistory;

// Rebuilds a saved round: gives the board's history the stored document, then replays the
// stored moves onto the freshly dealt board. Moves are replayed only onto the deal they were
// saved from; a failed replay puts the dealt board back as it was.
class MoveHistoryDealer : public SolitaireBoardComponent {
 public:
  explicit MoveHistoryDealer(SolitaireBoardModel* board);
  ~MoveHistoryDealer() override;

  void LoadHistory();
  void DealCards();
  // A pooled payload naming this board's own piles and cards.
  MovePayload* CopyFrom(const MovePayload& moveData);

  void CustomRelease() override {}

  BoardStateQFModule* boardStateModule = nullptr;

 private:
  MoveHistory* History() const;
  bool Replay(const std::vector<std::shared_ptr<MovePayload>>& moves);
};

}  // namespace Quenfold::BoardV2::Undo
