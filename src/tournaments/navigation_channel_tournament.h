#pragma once

#include <memory>

#include "core/bus/game_event.h"
#include "round/iend_game_result.h"

namespace Quenfold {

class ITournament;

// Stand-in: the tournament screens' round notices, on the master bus; the tournaments grow the channel.
struct NavigationChannelTournament : GameEvent {
  struct FirstAppOpenTracking;
  struct TournamentRoundStart;
  struct TournamentRoundEnd;
  struct FTUETracking;
};

// The application was opened for the first time on this installation.
struct NavigationChannelTournament::FirstAppOpenTracking : NavigationChannelTournament {};
struct NavigationChannelTournament::TournamentRoundStart : NavigationChannelTournament {};

struct NavigationChannelTournament::TournamentRoundEnd : NavigationChannelTournament {
  TournamentRoundEnd(std::shared_ptr<IEndGameResult> result, int lastPlayedRoundNumber, ITournament* tournament)
      : result(std::move(result)), lastPlayedRoundNumber(lastPlayedRoundNumber), tournamentModel(tournament) {}
  std::shared_ptr<IEndGameResult> result;
  int lastPlayedRoundNumber;
  ITournament* tournamentModel;
};

// An intro slide was shown (counted from 0); fromGame: over a running round.
struct NavigationChannelTournament::FTUETracking : NavigationChannelTournament {
  FTUETracking(int screenShown, bool fromGame) : screenShown(screenShown), fromGame(fromGame) {}
  int screenShown;
  bool fromGame;
};

}  // namespace Quenfold
