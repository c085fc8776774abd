#pragma once

#include "core/bus/game_event.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

// The quit-app menu and the quit-round confirmation, and the switch of the back key.
struct QuitScreenChannel : GameEvent {
  struct QuitScreenEvent;
  struct QuitScreenOpened;
  struct QuitScreenClosed;
  struct Quit;
  struct QuitAppMenuOpened;
  struct QuitAppMenuClosed;
  struct EnableBackButton;
  struct DisableBackButton;
};

// What the quit-round confirmation is about: the round of a tournament, or (isInTree) the whole
// tournament from its tree.
struct QuitScreenChannel::QuitScreenEvent : QuitScreenChannel {
  QuitScreenEvent(TournamentType type, int round, bool inTree)
      : tournamentType(type), roundNumber(round), isInTree(inTree) {}
  TournamentType tournamentType;
  int roundNumber;
  bool isInTree;
};
// The confirmation is shown.
struct QuitScreenChannel::QuitScreenOpened : QuitScreenChannel::QuitScreenEvent {
  using QuitScreenEvent::QuitScreenEvent;
};
// The player chose to keep playing.
struct QuitScreenChannel::QuitScreenClosed : QuitScreenChannel::QuitScreenEvent {
  using QuitScreenEvent::QuitScreenEvent;
};
// The player gives up the round, or from the tree the tournament.
struct QuitScreenChannel::Quit : QuitScreenChannel::QuitScreenEvent {
  using QuitScreenEvent::QuitScreenEvent;
};

struct QuitScreenChannel::QuitAppMenuOpened : QuitScreenChannel {};
// exitingApp: the application is about to quit (the round in progress is saved on it).
struct QuitScreenChannel::QuitAppMenuClosed : QuitScreenChannel {
  explicit QuitAppMenuClosed(bool exiting = false) : exitingApp(exiting) {}
  bool exitingApp;
};
struct QuitScreenChannel::EnableBackButton : QuitScreenChannel {};
struct QuitScreenChannel::DisableBackButton : QuitScreenChannel {};

}  // namespace Quenfold
