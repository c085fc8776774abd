#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class AdMobRewardedManager;

// The debug menu's commands that load and show the rewarded video by hand.
class DebugAdMob : public QFBehaviour {
 public:
  static constexpr const char* kLoad = "AdMob/Rewarded ads/Load";
  static constexpr const char* kShow = "AdMob/Rewarded ads/Show";
  static constexpr const char* kMediationTest = "AdMob/Mediation Test";

  AdMobRewardedManager* manager = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
