/*
 * Registers tournament debug commands on the event bus and acts through two providers that are
 * announced separately, the manager and the leaderboard types object. Start publishes the commands
 * that need neither; the rest wait for the first tournament manager. The score commands meet in
 * AddPoints, which needs both pointers.
 */
#include "leaderboards/debug/debug_tournament_leaderboard.h"

#include <charconv>
#include <memory>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currency.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/leaderboard_manager_tournament.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

using Add = DebugChannel::AddDebugFunction;
using Screens = RAVazuruzud::QFNavigationChannel;

// Accepts a whole decimal integer that fits 64 bits, negative too: "250" gives 250 and "-5" gives
// -5. Empty text, "+5", " 7", "12a" and an overflowing number give no value, since from_chars
// takes neither a leading plus nor spaces and must stop exactly at the end.
std::optional<std::int64_t> DebugTournamentLeaderboard::ManualPoints(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

void DebugTournamentLeaderboard::AddPoints(std::int64_t points) {
  // The two providers may be announced in either order, so a command run before both are known
  // does nothing.
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return;
  const LeaderboardTypes::Types type = ldbTypesManager->GetCurrentLeaderboardType();
  ldbManager->AddOrDeductPointsToIncrement(type, points);
  ldbManager->FetchRankDataFromServer(type);
}

void DebugTournamentLeaderboard::Start() {
#ifdef QF_DEVELOPMENT_BUILD
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  IEventBus* bus = eventBus;
  bus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        // Other boards have debug commands of their own under the same names.
        auto* tournament = dynamic_cast<LeaderboardManagerTournament*>(e.Instance());
        if (tournament == nullptr) return;
        ldbManager = tournament;
        AddServerCommands();
      });
  // Stores whatever was announced last, null included; AddPoints checks the pointer on use.
  bus->AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  auto reset = [bus](int rank, int reward, CurrencyName currency) {
    bus->Publish(LeaderboardChannel::LeaderboardReset(100, rank, reward, currency));
  };
  auto openReward = [bus] {
    bus->Publish(NavigationChannel::Open(std::make_shared<Screens::LeaderboardRewardScreen>(Navigation::ScreenType::Modal), true));
  };
  bus->Publish(Add("Leaderboard/Open LDB Reward First Place", [reset, openReward] {
    // The reset event is published before the request to open the screen, so the result is
    // announced first.
    reset(1, 10, CurrencyName::Magic);
    openReward();
  }));
  bus->Publish(Add("Leaderboard/Publish reset", [reset] { reset(10, 50, CurrencyName::PiggyBank); }));
  // Without an argument the board plays its rank-up; both tournament variants have the board.
  bus->Publish(Add("Leaderboard/Open LDB Animated", [bus] {
    bus->Publish(NavigationChannel::Open(std::make_shared<Screens::LeaderboardTournamentScreen>(Navigation::ScreenType::Modal)));
  }));
#endif
}

void DebugTournamentLeaderboard::AddServerCommands() {
  // The manager can be announced again. The commands read ldbManager when they run, so one
  // registration serves later managers too.
  if (serverCommandsAdded_) return;
  serverCommandsAdded_ = true;
  IEventBus* bus = eventBus;
  bus->Publish(Add("Leaderboard/LDB send score to server",
                   [bus] { bus->Publish(LeaderboardChannel::LeaderboardUpdateWithCurrentScore()); }));
  for (std::int64_t points : {1, 10, 100, 1000, 10000}) {
    // The amount is captured by value, as the loop variable is gone by the time a command runs.
    bus->Publish(Add("Leaderboard/LDB score +" + std::to_string(points), [this, points] { AddPoints(points); }));
  }
  DebugChannel::AddDebugFunctionWithParam manual;
  manual.name = kManual;
  manual.defaultParamvalue = "100";
  manual.functionWithParam = [this](const std::string& text) {
    // Text that does not parse as a whole number is dropped without a message.
    if (auto points = ManualPoints(text)) AddPoints(*points);
  };
  bus->Publish(manual);
  for (int users : {90, 9, 3, 1}) {
    const std::string name = users == 1 ? "Leaderboard/LDB fake 1 user" : "Leaderboard/LDB fake " + std::to_string(users) + " users";
    bus->Publish(Add(name, [this, users] {
      if (ldbManager != nullptr) ldbManager->MakeFakeUsersForOrlunLdb(users);
    }));
  }
  bus->Publish(Add("Leaderboard/Open LDB Reward", [bus] {
    bus->Publish(LeaderboardChannel::LeaderboardReset(100, 10, 50, CurrencyName::PiggyBank));
    bus->Publish(NavigationChannel::Open(std::make_shared<Screens::LeaderboardRewardScreen>(Navigation::ScreenType::Modal), true));
  }));
  bus->Publish(Add("Leaderboard/Add Fake Data PlayerPrefs", [] {
    Logger::Info("Adding 20 entries in QFPlayerPrefs...");
    for (int i = 0; i < 20; ++i) {
      // Entry 3 has the prefix followed by 3_ORLUN_DAILY_3 as its key and 3 as its value; running
      // the command again writes the same 20 keys.
      QFPlayerPrefs::SetPref(std::string(LeaderboardBase::kWinsKeyPrefix) + std::to_string(i) + "_ORLUN_DAILY_" + std::to_string(i),
                             std::to_string(i));
    }
  }));
}

}  // namespace Quenfold
