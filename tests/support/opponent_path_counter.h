#pragma once

#include <cstdint>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/move_payload.h"
#include "support/allocation_sites.h"
#include "support/allocation_counter.h"

// Counts the heap allocations an opponent's move makes on its own path: from the moment its
// payload is heard (this component hears last) until its animation has finished, which on the
// opponent's board happens within the move; the scorer, the score's floating "+n" and the views
// that answer the move are inside. Only this thread's allocations count, so the periodic flush of
// the crash reporter's writer does not. A card turned inside a move is counted with it; a magic
// move is counted apart.
class OpponentPathCounter : public Quenfold::BoardV2::SolitaireBoardComponent,
                            public Quenfold::BoardV2::IMoveCallbackListener {
 public:
  explicit OpponentPathCounter(Quenfold::BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {}

  void AttachListeners(Quenfold::BoardV2::MovePayload& payload) override {
    if (open_ != nullptr) return;
    open_ = &payload;
    payload.animationFinished.Add(this, [this](Quenfold::BoardV2::MovePayload& finished) {
      if (&finished != open_) return;
      const std::int64_t made = AllocationCounter::OnThisThread() - start_;
      if (finished.IsMagicMove()) {
        magicAllocations += made;
        ++magicMoves;
      } else {
        allocations += made;
      }
      open_ = nullptr;
      AllocationSites::Close();
    });
    start_ = AllocationCounter::OnThisThread();
    AllocationSites::Open();
  }
  void CustomRelease() override {
    open_ = nullptr;
    AllocationSites::Close();
  }

  // Of the moves but magic ones, and of the magic moves (past their payload, made before it is heard).
  std::int64_t allocations = 0;
  std::int64_t magicAllocations = 0;
  std::int64_t magicMoves = 0;

 private:
  const Quenfold::BoardV2::MovePayload* open_ = nullptr;
  std::int64_t start_ = 0;
};
