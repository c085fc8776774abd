#pragma once

#include <cstdint>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "board/model/move_payload.h"
#include "support/allocation_sites.h"
#include "support/allocation_counter.h"

// Counts the heap allocations an opponent's move makes on its own path: from the moment its
// payload is heard (this component hears last) until its animation has finished, which on the
// opponent's board happens within the move; the scorer, the score's floating "+n" and the views
// that answer the move are inside. Only this thread's allocations count, so the periodic flush of
// the crash reporter's writer does not. A card turned inside a move is counted with it; a magic
// move is counted apart, and so is the move that sends the board's last card, with which the
// round closes (its results, the winner, the closing sequence): that one comes once a round.
class OpponentPathCounter : public Quenfold::BoardV2::SolitaireBoardComponent,
                            public Quenfold::BoardV2::IMoveCallbackListener {
 public:
  explicit OpponentPathCounter(Quenfold::BoardV2::SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
    if (board != nullptr && board->myBus) {
      board->myBus->AddListener<Quenfold::BoardChannel::PlayerSentAllCards>(
          this, [this](Quenfold::BoardChannel::PlayerSentAllCards&) { closing_ = open_ != nullptr; });
    }
  }

  void AttachListeners(Quenfold::BoardV2::MovePayload& payload) override {
    if (open_ != nullptr) return;
    open_ = &payload;
    payload.animationFinished.Add(this, [this](Quenfold::BoardV2::MovePayload& finished) {
      if (&finished != open_) return;
      const std::int64_t made = AllocationCounter::OnThisThread() - start_;
      if (closing_) {
        lastMoveAllocations += made;
        ++lastMoves;
      } else if (finished.IsMagicMove()) {
        magicAllocations += made;
        ++magicMoves;
      } else {
        allocations += made;
      }
      open_ = nullptr;
      closing_ = false;
      AllocationSites::Close();
    });
    start_ = AllocationCounter::OnThisThread();
    AllocationSites::Open();
  }
  void CustomRelease() override {
    if (myBoard != nullptr && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<Quenfold::ListenerOwner*>(this));
    open_ = nullptr;
    closing_ = false;
    AllocationSites::Close();
  }

  // Of the moves but magic ones and the last, of the magic moves (past their payload, made
  // before it is heard), and of the move that sends the last card.
  std::int64_t allocations = 0;
  std::int64_t magicAllocations = 0;
  std::int64_t magicMoves = 0;
  std::int64_t lastMoveAllocations = 0;
  std::int64_t lastMoves = 0;

 private:
  const Quenfold::BoardV2::MovePayload* open_ = nullptr;
  std::int64_t start_ = 0;
  bool closing_ = false;
};
