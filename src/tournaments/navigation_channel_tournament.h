#pragma once

#include <memory>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

class IEndGameResult;
class ITournament;

// Navigation messages of the tournament modes.
struct NavigationChannelTournament : GameEvent {
  struct FirstAppOpenTracking;
  struct TournamentRoundStart;
  struct TournamentRoundEnd;
};
// The application was opened for the first time on this installation.
struct NavigationChannelTournament::FirstAppOpenTracking : NavigationChannelTournament {};
struct NavigationChannelTournament::TournamentRoundStart : NavigationChannelTournament {};
// A round of the tournament (or of the endless mode) ended.
struct NavigationChannelTournament::TournamentRoundEnd : NavigationChannelTournament {
  TournamentRoundEnd(std::shared_ptr<IEndGameResult> result, int lastRound, ITournament* ofTournament)
      : gameResult(std::move(result)), lastPlayedRoundNumber(lastRound), tournament(ofTournament) {}
  std::shared_ptr<IEndGameResult> gameResult;
  int lastPlayedRoundNumber;
  ITournament* tournament;
};

}  // namespace Quenfold
