#pragma once

#include <memory>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/move_payload.h"

namespace Quenfold::QFMoveHistory {
class MoveHistory;
}

namespace Quenfold::BoardV2::Undo {

// The board's record of moves: undo steps, each a move with the card turns and event-card moves
// it caused, and the raw list of every recorded move that the saved round stores. The history
// holds copies of the payloads, never the processed payloads themselves.
class MoveHistory : public SolitaireBoardComponent {
 public:
  using MovePtr = std::shared_ptr<MovePayload>;

  // One undo step.
  class MoveSet {
   public:
    std::vector<MovePtr> atomicMoves;

    int Count() const { return static_cast<int>(atomicMoves.size()); }
    MovePayload& operator[](int index) const { return *atomicMoves[static_cast<std::size_t>(index)]; }
    void Set(int index, MovePtr move) { atomicMoves[static_cast<std::size_t>(index)] = std::move(move); }
    void Add(MovePtr move) { atomicMoves.push_back(std::move(move)); }
    MovePayload* GetFirstMove() const { return atomicMoves.empty() ? nullptr : atomicMoves.front().get(); }
    MovePayload* GetLastMove() const { return atomicMoves.empty() ? nullptr : atomicMoves.back().get(); }
    int MovesCount(MovePayload::Type moveType) const;
    auto begin() const { return atomicMoves.begin(); }
    auto end() const { return atomicMoves.end(); }
  };

  ~MoveHistory() override;

  virtual void Add(const MovePayload& move) = 0;
  virtual void UndoLastMove() = 0;
  virtual MovePayload::Type GetLastMoveType() const = 0;
  virtual std::shared_ptr<QFMoveHistory::MoveHistory> moveHistoryForStorage() const = 0;
  virtual void SetMoveHistoryForStorage(std::shared_ptr<QFMoveHistory::MoveHistory> document) = 0;
  virtual void SaveOnStorage() = 0;
  // Asks for a save that is made when the store writes next, from the moves there are then.
  virtual void RequestSave() { SaveOnStorage(); }

  // Number of undo steps.
  int Count() const { return static_cast<int>(history.size()); }
  bool IsLastHistoryMoveMagic() const;
  bool IsLastHistoryMoveToFoundation() const;
  // Empties the undo steps; the raw list stays.
  void Clear();
  // Empties the undo steps and the raw list.
  void ClearAll();

  const std::vector<std::unique_ptr<MoveSet>>& Steps() const { return history; }
  const std::vector<MovePtr>& RawHistory() const { return rawHistory; }

 protected:
  explicit MoveHistory(SolitaireBoardModel* board);
  // A copy of the move and a new undo step, both reused from earlier boards' histories when they
  // are free, so that recording a move allocates nothing once the first rounds are played.
  static MovePtr CopyOf(const MovePayload& move);
  static std::unique_ptr<MoveSet> NewStep();
  // Hands a dropped step back for reuse, and lets free copies go of their piles and cards.
  static void GiveBack(std::unique_ptr<MoveSet> step);
  static void ForgetFreeCopies();

  MoveSet* currentMoveSet = nullptr;
  std::vector<std::unique_ptr<MoveSet>> history;
  std::vector<MovePtr> rawHistory;
};

}  // namespace Quenfold::BoardV2::Undo
