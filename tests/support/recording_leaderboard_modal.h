#pragma once

#include "leaderboards/i_leaderboard_modal_setup.h"
#include "platform/scene/component.h"

namespace Quenfold::Testing {

// A leaderboard modal's content that records what its node set on it.
class RecordingLeaderboardModal : public platform::Component, public ILeaderboardModalSetup {
 public:
  void EnableAutoHide() override { autoHide = true; }
  void ForceDisableRankUpAnimation() override { rankUpAnimationDisabled = true; }
  bool autoHide = false;
  bool rankUpAnimationDisabled = false;
};

}  // namespace Quenfold::Testing
