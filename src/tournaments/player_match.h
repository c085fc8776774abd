#pragma once

#include "round/iround_player.h"

namespace Quenfold {

// Stand-in: one pairing of a tournament round (or the practice round), as the round's start and
// results screens read it; the tournaments grow it.
class PlayerMatch {
 public:
  PlayerMatch() = default;
  PlayerMatch(IRoundPlayer* player1, IRoundPlayer* player2) : player1_(player1), player2_(player2) {}
  virtual ~PlayerMatch() = default;

  IRoundPlayer* GetPlayer1() const { return player1_; }
  IRoundPlayer* GetPlayer2() const { return player2_; }
  // The device's user of the pairing, or none.
  IRoundPlayer* GetLocalPlayer() const {
    if (player1_ && player1_->IsLocalPlayer()) return player1_;
    if (player2_ && player2_->IsLocalPlayer()) return player2_;
    return nullptr;
  }
  // The first player of the pairing that is not the user.
  IRoundPlayer* GetNonLocalPlayer() const {
    if (player1_ && !player1_->IsLocalPlayer()) return player1_;
    if (player2_ && !player2_->IsLocalPlayer()) return player2_;
    return nullptr;
  }

 private:
  IRoundPlayer* player1_ = nullptr;
  IRoundPlayer* player2_ = nullptr;
};

}  // namespace Quenfold
