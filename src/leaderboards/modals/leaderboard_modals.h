#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: the tournament leaderboard modal, as its node sets it up; the leaderboard screens grow it.
class LeaderboardTournamentModal : public platform::Component {
 public:
  void ForceDisableRankUpAnimation() { rankUpAnimationDisabled = true; }
  bool rankUpAnimationDisabled = false;
};

// Stand-in: the Orlun leaderboard modal, as its node sets it up; the leaderboard screens grow it.
class OrlunLeaderboardModal : public platform::Component {
 public:
  // The modal hides itself after its time on screen.
  void EnableAutoHide() { autoHide = true; }
  void ForceDisableRankUpAnimation() { rankUpAnimationDisabled = true; }
  bool autoHide = false;
  bool rankUpAnimationDisabled = false;
};

}  // namespace Quenfold
