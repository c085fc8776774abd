#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IEventBus;
class SolitaireBoardKlondikeVM;

// What the user's board view starts of the card animator that plays magic moves; the animator
// itself lives with the magic power-up.
class MagicCardAnimator : public QFBehaviour {
 public:
  virtual void Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus) = 0;
};

}  // namespace Quenfold
