#include "leaderboards/manager/leaderboard_manager_qf_module.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "leaderboards/base/leaderboard_base.h"

namespace Quenfold {

namespace {

const ModuleRegistration<LeaderboardManagerQFModule> registration;

// Stand-in: the Orlun leaderboard manager without a server; nothing is ranked and no reward is kept.
class LocalOrlunLeaderboardManager : public OrlunLeaderboardManager {
 public:
  LocalOrlunLeaderboardManager() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(this));
  }
  ~LocalOrlunLeaderboardManager() override {
    // Late subscribers must not receive a manager that is gone.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
  }

  void ClearLastVersionReward(LeaderboardTypes::Types /*type*/) override {}

  std::string GetLastResultText(std::int64_t score, int rank, int reward, int secondaryReward,
                                const std::string& secondaryRewardType) override {
    std::string text = score < 1 || rank < 1 ? fmt::format("Last leaderboard: no rank, {} magic", reward)
                                             : fmt::format("Last leaderboard: rank {}, {} points, {} magic", rank,
                                                           score, reward);
    if (secondaryReward > 0 && !secondaryRewardType.empty()) {
      text += fmt::format(", {} {}", secondaryReward, secondaryRewardType);
    }
    return text;
  }
};

}  // namespace

LeaderboardManagerQFModule::LeaderboardManagerQFModule() = default;
LeaderboardManagerQFModule::~LeaderboardManagerQFModule() { AtCloseApp(); }

void LeaderboardManagerQFModule::AtStartApp() {
  if (leaderboard_type.AsString() == kOrlunType) leaderboardManager = std::make_unique<LocalOrlunLeaderboardManager>();
  ModuleLoaded(true);
}

void LeaderboardManagerQFModule::AtCloseApp() { leaderboardManager.reset(); }

}  // namespace Quenfold
