#pragma once

#include <memory>
#include <string>

#include "core/bus/game_event.h"
#include "round/iend_game_result.h"
#include "tournaments/itournament.h"

namespace Quenfold {

// The tournament screens' round notices and a few screen tracking notices, on the master bus. The
// channel's name is the navigation's, as trackers have always seen it.
struct NavigationChannelTournament : GameEvent {
  std::string channelName = "NavigationChannel";

  struct RateUsTracking;
  struct FirstAppOpenTracking;
  struct TournamentRoundStart;
  struct TournamentRoundEnd;
  struct FTUETracking;
};

// The application was opened for the first time on this installation.
struct NavigationChannelTournament::FirstAppOpenTracking : NavigationChannelTournament {
  explicit FirstAppOpenTracking(int shown = 0) : screenShown(shown) {}
  int screenShown;
};
struct NavigationChannelTournament::TournamentRoundStart : NavigationChannelTournament {
  std::string functionName = "TournamentRoundStart";
};

// After each round; lastPlayedRoundNumber is the round just played (0 for a practice match).
struct NavigationChannelTournament::TournamentRoundEnd : NavigationChannelTournament {
  TournamentRoundEnd(std::shared_ptr<IEndGameResult> result, int lastPlayedRoundNumber, ITournament* tournament)
      : result(std::move(result)), lastPlayedRoundNumber(lastPlayedRoundNumber), tournamentModel(tournament) {}
  bool WasPractice() const { return tournamentModel != nullptr && tournamentModel->GetTournamentType() == TournamentType::Practice; }
  std::string functionName = "TournamentRoundEnd";
  std::shared_ptr<IEndGameResult> result;
  int lastPlayedRoundNumber;
  ITournament* tournamentModel;
};

// A rate-us dialog's button; modalType is the dialog's kind by number.
struct NavigationChannelTournament::RateUsTracking : NavigationChannelTournament {
  RateUsTracking(int type, bool yes) : modalType(type), pressedYes(yes) {}
  int modalType;
  bool pressedYes;
};

// An intro slide was shown (counted from 0); fromGame: over a running round.
struct NavigationChannelTournament::FTUETracking : NavigationChannelTournament {
  explicit FTUETracking(int screenShown) : screenShown(screenShown), fromGame(false) {}
  FTUETracking(int screenShown, bool fromGame) : screenShown(screenShown), fromGame(fromGame) {}
  int screenShown;
  bool fromGame;
};

}  // namespace Quenfold
