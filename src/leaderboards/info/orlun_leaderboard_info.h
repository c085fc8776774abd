#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace Quenfold {

class DashboardEventsManager;
class ILeaderboardTypes;

// The info panel of the Orlun leaderboard screen: the rules of the board in view. The screen
// calls UpdateInfoText when it attaches the panel; a hall of fame hides it during a basement event.
class OrlunLeaderboardInfo : public QFBehaviour {
 public:
  static constexpr const char* kMakeYourFameBundle = "make_your_fame";

  void UpdateInfoText(ILeaderboardTypes* leaderboardTypes);

  std::string leaderboardInfoMakeYourFameKey = "LEADERBOARD_INFO_MAKE_YOUR_FAME";
  std::string leaderboardInfoDailytKey = "LEADERBOARD_INFO_DAILY";
  std::string leaderboardInfoHofKey = "LEADERBOARD_INFO_HOF";
  platform::Handle<platform::Text> leaderboardInfo;
  DashboardEventsManager* dashboardEventsManager = nullptr;

 private:
  void Init();
  bool IsMakeYourFameEventActive() const;
  bool IsBasementEventActive() const;
  bool subscribed_ = false;
};

}  // namespace Quenfold
