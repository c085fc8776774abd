#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the board message bubbles of the classic board, on the board's bus; the classic board grows
// the channel.
struct BoardMessagesChannel : GameEvent {
  struct ShowMessage;
};

struct BoardMessagesChannel::ShowMessage : BoardMessagesChannel {
  explicit ShowMessage(std::string messageId) : messageId(std::move(messageId)) {}
  std::string messageId;
};

}  // namespace Quenfold
