/*
 * Tests the weekly leaderboard manager end to end: tournament results go in over the bus, and the
 * points the local service receives, the RankUpdate events and the manager's stored state are
 * checked. A win adds one point to an unsent count and starts a ranks fetch that takes the count
 * along; a loss just fetches. Points of a failed call return to the count, and points earned
 * during a call wait for the next one. Tests that talk to the service begin with Connected(),
 * whose own fetch is request 1 and update 1 in the later counts.
 */
#include "leaderboards/manager/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_session_id.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/leaderboard_manager_qf_module.h"
#include "support/net/leaderboard_service.h"
#include "support/net/net_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {
namespace {

using qftest::LeaderboardService;
using Fault = LeaderboardService::Fault;
using Types = LeaderboardTypes::Types;

class LeaderboardManagerTest : public NetTest {
 protected:
  LeaderboardManagerTest() {
    UseApiBase(service.BaseUrl());
    modules.Add(&module);
    // Registered before a manager exists, so the update of the first fetch is collected too.
    EventBus::Instance().AddListener<LeaderboardChannel::RankUpdate>(
        this, [this](LeaderboardChannel::RankUpdate& e) { updates.push_back(e.latest); });
  }
  ~LeaderboardManagerTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // A manager that has made its connection and its first fetch.
  std::unique_ptr<LeaderboardManager> Connected() {
    auto manager = std::make_unique<LeaderboardManager>();
    // EXPECT is used because ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_TRUE(PumpUntil([&] { return manager->connectionEstablished && !manager->rankRequestInprogress; }));
    EXPECT_EQ(service.RanksRequests(), 1u);
    return manager;
  }
  void EndTournament(bool won) { EventBus::Instance().Publish(TournamentChannel::TournamentEnded(won)); }
  bool Idle(const LeaderboardManager& manager) { return !manager.rankRequestInprogress; }
  std::int64_t ServerPoints() const {
    // Points are filed under the session id, which is the player's key on this board.
    return service.Points(game, "global_weekly", QFSessionID::Get());
  }

  LeaderboardService service;
  TestModuleManager modules;
  LeaderboardManagerQFModule module;
  std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  std::vector<std::shared_ptr<LeaderboardRanksServerData>> updates;
};

TEST_F(LeaderboardManagerTest, AWinSendsOnePointAndALossOnlyFetches) {
  auto manager = Connected();
  EndTournament(true);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == 2 && Idle(*manager); }));
  EndTournament(false);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == 3 && Idle(*manager); }));
  // The 0s are the connecting fetch and the loss; the 1 is the win.
  EXPECT_EQ(service.SentPoints(), (std::vector<std::string>{"0", "1", "0"}));
  EXPECT_EQ(ServerPoints(), 1);
  ASSERT_EQ(updates.size(), 3u);
  const auto user = LeaderboardRanksServerData::GetUserRow(updates.back()->serverRanks);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->points, 1);
  EXPECT_EQ(manager->GetLatestRank(Types::GLOBAL_WEEKLY), updates.back());
  EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), 0);
}

TEST_F(LeaderboardManagerTest, WinsDuringARequestWaitAndGoWithTheNext) {
  auto manager = Connected();
  service.ScriptFault(Fault::Late);
  EndTournament(true);
  ASSERT_TRUE(PumpUntil([&] { return service.LateHeld(); }));
  // Both fetches are dropped while the request is in flight; the points wait in the key.
  EndTournament(true);
  EndTournament(true);
  EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), 2);
  service.ReleaseLate();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*manager) && updates.size() == 2; }));
  EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), 2) << "the same version keeps them";
  EndTournament(false);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == 3 && Idle(*manager); }));
  // 1 point from the first win and the 2 that waited.
  EXPECT_EQ(ServerPoints(), 3);
}

TEST_F(LeaderboardManagerTest, FailedPointsComeBackWithThoseAddedMeanwhile) {
  auto manager = Connected();
  // Adding points starts no request of its own; they leave with the win's point, 2 + 1 = 3.
  manager->AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 2);
  service.ScriptFault(Fault::LateStatus500);
  EndTournament(true);  // 3 points go out
  ASSERT_TRUE(PumpUntil([&] { return service.LateHeld(); }));
  EXPECT_EQ(service.SentPoints().back(), "3");
  manager->AddOrDeductPointsToIncrement(Types::GLOBAL_WEEKLY, 1);
  service.ReleaseLate();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*manager); }));
  EXPECT_TRUE(manager->lastRanksCallFailed);
  // The 3 that failed return to the count and join the 1 added meanwhile: 3 + 1 = 4.
  EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), 4);
}

TEST_F(LeaderboardManagerTest, EachScriptedFaultFailsOnceAndTheNextFetchWorks) {
  struct Case {
    const char* name;
    Fault fault;
    bool fails;
  };
  // The flag says whether the manager refuses the reply. Numbers sent as strings are accepted, so
  // that case gets its update at the first fetch.
  const Case cases[] = {
      {"no reply", Fault::NoReply, true},        {"500", Fault::Status500, true},
      {"empty body", Fault::EmptyBody, true},    {"malformed body", Fault::MalformedBody, true},
      {"negative reset_at", Fault::NegativeResetAt, true}, {"two user rows", Fault::TwoUserRows, true},
      {"numbers as strings", Fault::NumbersAsStrings, false},
  };
  auto manager = Connected();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Updates and requests pile up over the cases, so each case measures from its own start.
    const std::size_t before = updates.size();
    const std::size_t requests = service.RanksRequests();
    service.ScriptFault(c.fault);
    EndTournament(true);
    ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == requests + 1 && Idle(*manager); }));
    EXPECT_EQ(updates.size(), before + (c.fails ? 0 : 1));
    EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), c.fails ? 1 : 0);
    // A loss adds no point, so after a failure this fetch delivers just the one that the failed
    // call gave back.
    EndTournament(false);
    ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == requests + 2 && Idle(*manager); }));
    EXPECT_EQ(updates.size(), before + (c.fails ? 1 : 2));
    EXPECT_EQ(manager->GetPointsToIncrement(Types::GLOBAL_WEEKLY), 0);
  }
  // A stale or doubled reply comes after the service counted the point: the client, which cannot
  // tell, sends it again.
  EXPECT_EQ(ServerPoints(), static_cast<std::int64_t>(std::size(cases)) + 2);
}

TEST_F(LeaderboardManagerTest, AFinishedVersionRecordsItsRewardAndDropsTheOldKey) {
  auto manager = Connected();
  EndTournament(true);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == 2 && Idle(*manager); }));
  const int version = manager->GetCurrentVersion(Types::GLOBAL_WEEKLY);
  service.EndVersion(game, "global_weekly", 7);
  // The manager learns of the new version from the next reply; the loss is a fetch without points.
  EndTournament(false);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == 3 && Idle(*manager); }));
  EXPECT_EQ(manager->GetCurrentVersion(Types::GLOBAL_WEEKLY), version + 1);
  EXPECT_EQ(manager->GetLastVersion(Types::GLOBAL_WEEKLY), version);
  EXPECT_EQ(manager->GetLastVersionRewardQuantity(Types::GLOBAL_WEEKLY), 7);
  EXPECT_EQ(manager->GetLastVersionRewardCurrency(Types::GLOBAL_WEEKLY), CurrencyName::Magic);
}

TEST_F(LeaderboardManagerTest, ADisabledModuleIsSilent) {
  // Set before the manager is constructed, and the listener is added before it as well, so an
  // announcement made by the constructor would be noticed.
  module.enabled.OverwriteValue("false");
  bool announced = false;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [&](auto&) { announced = true; });
  LeaderboardManager manager;
  EndTournament(true);
  // A few frames give a request the time to go out if one had been started.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FALSE(announced);
  EXPECT_EQ(service.Server().RequestCount(), 0u);
}

TEST_F(LeaderboardManagerTest, TheModuleMakesTheKindsProviderAndTheManagerByItsSetting) {
  struct Case {
    const char* value;
    const char* error;
  };
  // The setting is matched with its case: "Default" counts as unknown.
  const Case cases[] = {{"default", nullptr},
                        {"instant", LeaderboardManagerQFModule::kInstantRetired},
                        {"Default", LeaderboardManagerQFModule::kUnknownType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case gets a module of its own, so a setting or a provider does not carry over.
    LeaderboardManagerQFModule tried;
    tried.leaderboard_type.OverwriteValue(c.value);
    if (c.error != nullptr) {
      try {
        tried.AtStartApp();
        // Reached when AtStartApp does not throw; EXPECT_THROW would not compare the message.
        ADD_FAILURE() << "no error";
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
      continue;
    }
    tried.AtStartApp();
    ASSERT_NE(tried.GetLeaderboardTypes(), nullptr);
    EXPECT_EQ(tried.GetLeaderboardTypes()->GetCurrentLeaderboardType(), Types::GLOBAL_WEEKLY);
    EXPECT_NE(dynamic_cast<LeaderboardManager*>(tried.GetLeaderboardManager()), nullptr);
  }
}

}  // namespace
}  // namespace Quenfold
