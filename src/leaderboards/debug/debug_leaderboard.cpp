/*
 * Registers debug commands by publishing them on the event bus, in two steps. Start publishes the
 * screen commands at once and listens for leaderboard providers; the commands that need a manager
 * follow when the first LeaderboardManager is announced. They look the manager up each time they
 * run, so a later announcement redirects them without registering again.
 */
#include "leaderboards/debug/debug_leaderboard.h"

#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "leaderboards/manager/leaderboard_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

using Types = LeaderboardTypes::Types;
using Add = DebugChannel::AddDebugFunction;

namespace {
template <class Screen>
void OpenModal(IEventBus& bus, std::any argument = {}) {
  bus.Publish(NavigationChannel::Open(std::make_shared<Screen>(Navigation::ScreenType::Modal), std::move(argument)));
}
}  // namespace

void DebugLeaderboard::Start() {
#ifdef QF_DEVELOPMENT_BUILD
  // Both gates must pass, the build define and this runtime check; otherwise no command or
  // listener is registered.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  using Screens = RAVazuruzud::QFNavigationChannel;
  IEventBus* bus = eventBus;
  // The commands hold the bus pointer by value, so the bus must outlive them.
  bus->Publish(Add("Leaderboard/Open LDB win", [bus] { OpenModal<Screens::LeaderboardWinScreen>(*bus); }));
  bus->Publish(Add("Leaderboard/Open LDB lose", [bus] { OpenModal<Screens::LeaderboardLoseScreen>(*bus, true); }));
  bus->Publish(Add("Leaderboard/Open LDB Reward", [bus] { OpenModal<Screens::LeaderboardRewardScreen>(*bus, true); }));
  bus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        // The event is typed on the base class, so other boards can arrive here; the cast gives
        // null for those and the manager already stored stays in place.
        auto* weekly = dynamic_cast<LeaderboardManager*>(e.Instance());
        if (weekly == nullptr) return;
        ldbManager = weekly;
        AddServerCommands();
      });
#endif
}

void DebugLeaderboard::AddServerCommands() {
  // Each matching announcement gets here, so without the flag a second one would publish the
  // commands twice.
  if (serverCommandsAdded_) return;
  serverCommandsAdded_ = true;
  // The manager may be replaced; each command reaches the one announced last.
  auto manager = [this] { return ldbManager; };
  eventBus->Publish(Add("Leaderboard/LDB purge", [manager] {
    if (LeaderboardManager* m = manager()) {
      m->DeleteUserData();
      m->SendUserDataToServer(false);
    }
  }));
  eventBus->Publish(Add("Leaderboard/LDB +1", [manager] {
    if (LeaderboardManager* m = manager()) {
      m->AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
      m->FetchRankDataFromServer(Types::GLOBAL_WEEKLY);
    }
  }));
  eventBus->Publish(Add("Leaderboard/LDB fake 5 users", [manager] {
    if (LeaderboardManager* m = manager()) m->MakeFakeUsersForWeeklyLdb();
  }));
  eventBus->Publish(Add("Leaderboard/LDB refresh", [manager] {
    if (LeaderboardManager* m = manager()) m->FetchRankDataFromServer(Types::GLOBAL_WEEKLY);
  }));
  eventBus->Publish(Add("Leaderboard/LDB reset in 2 min", [manager] {
    // Only sets a flag, which this class leaves on until the normal command clears it; no ranks
    // are requested here.
    if (LeaderboardManager* m = manager()) m->overrideServerData = true;
  }));
  eventBus->Publish(Add("Leaderboard/LDB reset normal", [manager] {
    if (LeaderboardManager* m = manager()) m->overrideServerData = false;
  }));
}

}  // namespace Quenfold
