#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The board message bubbles over the user's classic board, on that board's bus.
struct BoardMessagesChannel : GameEvent {
  struct ShowMessage;
  struct HideMessage;
};

// Show the bubble of this message id on this background.
struct BoardMessagesChannel::ShowMessage : BoardMessagesChannel {
  explicit ShowMessage(std::string id, std::optional<std::string> image = std::nullopt)
      : messageId(std::move(id)), imageId(std::move(image)) {}
  std::string messageId;
  std::optional<std::string> imageId;
};

// Hide the current bubble early.
struct BoardMessagesChannel::HideMessage : BoardMessagesChannel {};

}  // namespace Quenfold
