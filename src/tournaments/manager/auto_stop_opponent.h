#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IRoundPlayer;

// A development aid: in a scene that holds it, every computer opponent of a round is stopped as
// the round starts, so only the user moves (the opponents' boards then count as stuck).
class AutoStopOpponent : public QFBehaviour {
 protected:
  void Start() override;

 private:
  void StopOpponents(const std::vector<IRoundPlayer*>& players);
};

}  // namespace Quenfold
