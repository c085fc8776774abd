#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

class ModalViewModel;

// Stand-in: the modal messages, published on a modal's own bus; the navigation subsystem grows the
// channel.
struct ModalChannel : GameEvent {
  struct AtModalAttach;
  struct AtModalDetach;
  struct AtModalTouchClose;
};

struct ModalChannel::AtModalAttach : ModalChannel {
  explicit AtModalAttach(ModalViewModel* modal) : modalViewModel(modal) {}
  ModalViewModel* modalViewModel;
};

struct ModalChannel::AtModalDetach : ModalChannel {};

// From the close button (which also sends a copy on the master bus), the back button or a
// gamepad cancel.
struct ModalChannel::AtModalTouchClose : ModalChannel {
  explicit AtModalTouchClose(bool backButton = false) : isBackButton(backButton) {}
  bool isBackButton;
};

}  // namespace Quenfold
