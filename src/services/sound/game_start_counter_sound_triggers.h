#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Called by the round-start countdown animation at its ticks and at its end.
class GameStartCounterSoundTriggers : public QFBehaviour {
 public:
  void TriggerCountdowTickSound();
  void TriggerCountdownFinishSound();
};

}  // namespace Quenfold
