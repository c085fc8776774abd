#pragma once

#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class IEventBus;
class SolitaireBoardKlondikeVM;

// Flies a board's moving piles: a moving pile view snaps onto the first card it is about to carry
// and travels to the place that card takes on the destination pile.
class SolitaireBoardPileAnimator : public QFBehaviour {
 public:
  // Listens to the board's flights and, on the master bus, to the round's stop.
  void Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus);

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  std::vector<platform::Tween> movingPileRunningAnimations;
  platform::Vector3 movingPileDestin;

 protected:
  void OnDestroy() override;

 private:
  void Detach();
  std::shared_ptr<IEventBus> bus_;
};

// The card-move hook of the user's board: nothing moves through it.
class SolitaireBoardCardMover : public QFBehaviour {
 public:
  virtual void MoveCard(class CardPileViewModel*, CardPileViewModel*, class CardViewModel*) {}
};

}  // namespace Quenfold
