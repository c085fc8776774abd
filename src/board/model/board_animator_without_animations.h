#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/model/board_component_interfaces.h"

namespace Quenfold::BoardV2 {

class Pile;
class SolitaireBoardModel;

// Knows whether the player is dragging cards on the board.
class BoardDragHandler {
 public:
  virtual ~BoardDragHandler() = default;
  bool IsDragging() const { return dragging_; }

 protected:
  virtual void OnDragStart(MovePayload& payload);
  virtual void OnDragEnd(MovePayload& payload);

  bool dragging_ = false;
};

// The board's animator without animations, and the base of the animated ones: the last
// validator of every payload (it refuses moves onto piles that are still animating) and the
// step that plays every processed payload and then returns it to its pool. This one plays
// nothing: every payload finishes at once.
class BoardAnimatorWithoutAnimations : public BoardDragHandler, public IMoveValidator, public IMoveAnimator {
 public:
  explicit BoardAnimatorWithoutAnimations(SolitaireBoardModel* board);
  ~BoardAnimatorWithoutAnimations() override;

  bool ValidateMove(MovePayload& payload) override;
  void Animate(MovePayload& payload) override;
  // The animator's clean-up when its board is released.
  virtual void CustomRelease();
  // Stops the hint the board is showing; an animator that shows no hints has none to stop.
  virtual void CancelHintAnimation() {}

  // Seconds of a payload's card animation by its kind.
  float GetCardAnimationDuration(const MovePayload& payload) const;
  // Seconds of one entry of the duration table; 0 for an unknown key.
  float Duration(std::string_view key) const;
  // A pile is locked while some payload holds a lock on it.
  bool IsPileLocked(const Pile* pile) const;

  SolitaireBoardModel* board;
  // Magic moves play a reveal before the card moves.
  bool revealMagicCardAnimation = false;
  float magicCardRevealDuration;
  // Animation durations, key to seconds.
  std::vector<std::pair<std::string, float>> animationDurations;

 protected:
  // Plays the payload's animation and calls FinishAnimation when it ends; here at once.
  virtual void PlayAnimation(MovePayload& payload);
  // A lock of the payload on the pile, taken or given back; a payload may hold a pile more than once.
  void SetPileLocked(const Pile* pile, bool locked, const MovePayload& payload);
  // Gives back the payload's locks on its source and destination piles.
  void ReleaseLockedPiles(const MovePayload& payload);
  // Raises animationFinished, then gives back the payload's locks (a payload processed from within
  // the event still finds them) and lets the payload go.
  void FinishAnimation(MovePayload& payload);

 private:
  // Locks are taken by a drag start on its pile, held until the drag ends on an animated board, and
  // by a magnet move that empties the discard pile while the draw pile is empty, so no deck reset
  // comes in between.
  void TakeLocks(const MovePayload& payload);

  std::vector<std::pair<const Pile*, std::vector<const MovePayload*>>> lockedPiles_;
};

}  // namespace Quenfold::BoardV2
