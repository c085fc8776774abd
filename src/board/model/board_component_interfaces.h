#pragma once

#include <cstdint>
#include <vector>

namespace Quenfold::BoardV2 {

class MovePayload;

// A component that wants to hear a payload subscribes to the payload's callbacks here.
class IMoveCallbackListener {
 public:
  virtual ~IMoveCallbackListener() = default;
  virtual void AttachListeners(MovePayload& payload) = 0;
};

// A component that may refuse a payload; it may also fill in or correct its piles and indices.
class IMoveValidator {
 public:
  virtual ~IMoveValidator() = default;
  virtual bool ValidateMove(MovePayload& payload) = 0;
};

// The board's animator, called for every processed payload, valid or not.
class IMoveAnimator {
 public:
  virtual ~IMoveAnimator() = default;
  virtual void Animate(MovePayload& payload) = 0;
};

// A set of components consulted by the move pipeline. The lists are appended to the caller's
// vectors, so the pipeline can reuse them from move to move.
class ISolitaireBoardManagers {
 public:
  virtual ~ISolitaireBoardManagers() = default;
  virtual void GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const = 0;
  virtual void GetMoveValidators(std::vector<IMoveValidator*>& out) const = 0;
  virtual void Release() = 0;
};

// The round data of a board as the hints read it: deck resets since a card last reached a
// foundation. The round flow's board component implements it.
class IDeckResetCount {
 public:
  virtual ~IDeckResetCount() = default;
  virtual std::int32_t DeckResetCountSinceLastFoundationMove() const = 0;
};

// The round data of a board as the board's new-game button and the automatic players change it:
// the player's stuck flag and the count of cards sent. The round flow's board component implements it.
class IPlayerRoundData {
 public:
  virtual ~IPlayerRoundData() = default;
  // Stuck: announced on the board's bus for the round flow.
  virtual void SetIsStuck(bool stuck) = 0;
  virtual void SetCardsSent(std::int32_t cardsSent) = 0;
};

// Marks the set shared by the boards of a multi-board round.
class IMultipleSolitaireBoardManagers {
 public:
  virtual ~IMultipleSolitaireBoardManagers() = default;
};

}  // namespace Quenfold::BoardV2
