#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The send-feedback form's messages on the master bus; none is sticky.
struct SendUsFeedbackChannel : GameEvent {
  // The form starts a request (each resend too).
  struct SendUsFeedbackSend;
};

struct SendUsFeedbackChannel::SendUsFeedbackSend : SendUsFeedbackChannel {};

}  // namespace Quenfold
