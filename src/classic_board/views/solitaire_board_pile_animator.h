#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IEventBus;
class SolitaireBoardKlondikeVM;

// Flies a board's moving piles: a moving pile view starts where its first card lies and travels
// to the place the first card takes on the destination pile.
class SolitaireBoardPileAnimator : public QFBehaviour {
 public:
  void Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus);

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<IEventBus> bus_;
};

}  // namespace Quenfold
