#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the tournament notices the AI level rules hear and send; the tournaments grow the channel.
struct TournamentChannel : GameEvent {
  struct TournamentMultiplierRestored;
  struct AfterMultiplierRestoredAndParamsUpdated;
};

// A purchase restored the tournament score multiplier.
struct TournamentChannel::TournamentMultiplierRestored : TournamentChannel {
  explicit TournamentMultiplierRestored(int multiplier = 0) : currentMultiplier(multiplier) {}
  int currentMultiplier;
};

// The AI level was recomputed for a restored multiplier.
struct TournamentChannel::AfterMultiplierRestoredAndParamsUpdated : TournamentChannel {};

}  // namespace Quenfold
