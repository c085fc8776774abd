#include "leaderboards/manager/leaderboard_manager_qf_module.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/module_registry.h"
#include "account/dxl_qf_module.h"
#include "account/facebook/facebook_qf_module.h"
#include "core/util/exceptions.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/leaderboard_manager.h"
#include "leaderboards/manager/leaderboard_types_managers.h"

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

std::vector<ModuleClass> LeaderboardManagerQFModule::GetDependencies() const {
  return {ModuleClassOf<DXLQFModule>(), ModuleClassOf<FacebookQFModule>()};
}

std::vector<ModuleClass> LeaderboardManagerQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<DashboardEventsManagerQFModule>()};
}

void LeaderboardManagerQFModule::AtStartApp() {
  const std::string type = leaderboard_type.AsString();
  // The provider first: it announces itself, and the manager may take it at once.
  if (type == kDefaultType) {
    ldbTypesManager = std::make_unique<LeaderboardTypesManager>();
    leaderboardManager = std::make_unique<LeaderboardManager>();
  } else if (type == kOrlunType) {
    leaderboardManager = std::make_unique<LocalOrlunLeaderboardManager>();
    return ModuleLoaded(true);
  } else if (type == kTournamentType) {
    // The tournament board's manager is not part of the game yet.
    ldbTypesManager = std::make_unique<LeaderboardTypesManagerTournament>();
  } else if (type == kInstantType) {
    throw Exception(kInstantRetired);
  } else {
    throw Exception(kUnknownType);
  }
  if (ldbTypesManager == nullptr) throw Exception(kNoTypesManager);
  if (leaderboardManager == nullptr) throw Exception(kNoManager);
  ModuleLoaded(true);
}

void LeaderboardManagerQFModule::AtCloseApp() {
  leaderboardManager.reset();
  ldbTypesManager.reset();
}

}  // namespace Quenfold
