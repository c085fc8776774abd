#pragma once

#include "classic_board/magic_state.h"
#include "core/base/qf_behaviour.h"

namespace Quenfold::MagicPowerUp {

// Stand-in: the classic board's magic button; the classic magic power-up grows its view.
class MagicButton : public QFBehaviour {
 public:
  virtual void SetState(MagicState value) { state = value; }
  MagicState state = MagicState::Enabled;
};

}  // namespace Quenfold::MagicPowerUp
