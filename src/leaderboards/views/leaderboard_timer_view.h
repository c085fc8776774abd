#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

class ILeaderboardTypes;
class LeaderboardBase;
class SmarterCountdown;

// The countdown to the next reset of the current leaderboard, as its two largest time units; it
// announces when it reaches zero.
class LeaderboardTimerView : public QFBehaviour {
 public:
  static constexpr const char* kTextChild = "DaysHoursMinsSecs";
  static constexpr const char* kZeroAtStart = "LeaderboardTimerView received 0 GetSecondsUntilReset";

  LeaderboardTimerView();
  ~LeaderboardTimerView() override;
  void InitCountdown();
  const SmarterCountdown* Countdown() const { return countdown.get(); }

  platform::Text* timerText = nullptr;
  std::unique_ptr<SmarterCountdown> countdown;
  LeaderboardBase* ldb = nullptr;
  ILeaderboardTypes* ldbTypesManager = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtStep(SmarterCountdown& counter);
  void ReachZero();
  void DropCountdown();
};

}  // namespace Quenfold
