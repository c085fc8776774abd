#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// The local database.
struct DBChannel : GameEvent {
  DBChannel() : channelName("DBChannel") {}
  std::string channelName;

  struct InitDone;
};

// The database manager has opened the database.
struct DBChannel::InitDone : DBChannel {};

}  // namespace Quenfold
