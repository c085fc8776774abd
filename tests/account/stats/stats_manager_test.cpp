/*
 * Drives a StatsManager component through bus events, setters and cloud documents, and checks
 * three things after each: the counter, the stored preference and the announced update. The
 * fixture builds the manager on a scene object and writes the announcements into one list, so a
 * test can compare their order as well as their values. Property updates come from the manager's
 * own bus, while round, tournament and document events travel over the shared one.
 */
#include "account/stats/stats_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/stats/stats_document.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "platform/scene/scene_object.h"
#include "support/storage_fixture.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {
namespace {

class StatsManagerTest : public StorageTest {
 protected:
  // Both listeners are attached before the Step, so whatever the manager announces while it starts
  // is already in the list when Make returns.
  StatsManager* Make() {
    auto* stats = platform::SceneObject::Create("Boot")->AddComponent<StatsManager>();
    stats->MyBus().AddListener<PrivateChannel::PropertyUpdate<int>>(this, [this](PrivateChannel::PropertyUpdate<int>& e) {
      updates.push_back(e.name + " " + std::to_string(e.oldValue) + "->" + std::to_string(e.newValue));
    });
    EventBus::Instance().AddListener<DebugChannel::TournamentWins>(this, [this](DebugChannel::TournamentWins& e) {
      updates.push_back("debug wins " + std::to_string(e.value));
    });
    Step();
    return stats;
  }
  // The shared bus outlives the fixture and the debug listener captures this, so it has to be
  // dropped here.
  ~StatsManagerTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  // The default of -100 marks a missing preference; -1 could not, because a test below stores -1
  // as a real count.
  static int Stored(const char* suffix) { return QFPlayerPrefs::GetPref(QFSessionID::Get() + suffix, -100); }

  std::vector<std::string> updates;
};

TEST_F(StatsManagerTest, RoundsAndTournamentsAreCountedAndStored) {
  StatsManager* stats = Make();
  EXPECT_TRUE(updates.empty()) << "a fresh device announces nothing";
  EXPECT_EQ(stats->GetTournamentLosses(), 0);
  auto& bus = EventBus::Instance();
  bus.Publish(std::make_shared<NavigationChannelTournament::TournamentRoundStart>());
  bus.Publish(std::make_shared<NavigationChannelTournament::TournamentRoundStart>());
  // Two tournaments start but the count goes from 0 to 1: the practice one adds nothing and
  // announces nothing.
  bus.Publish(std::make_shared<TournamentChannel::TournamentStarted>(TournamentType::Practice));
  bus.Publish(std::make_shared<TournamentChannel::TournamentStarted>(TournamentType::Orlun));
  bus.Publish(std::make_shared<TournamentChannel::TournamentEnded>(true));
  // An end with false adds no update. Losses stay at 0, which agrees with 1 played less 1 won.
  bus.Publish(std::make_shared<TournamentChannel::TournamentEnded>(false));
  EXPECT_EQ(stats->GetNumPlayedGames(), 2);
  EXPECT_EQ(stats->GetTournamentsPlayed(), 1);
  EXPECT_EQ(stats->GetTournamentWins(), 1);
  EXPECT_EQ(stats->GetTournamentLosses(), 0);
  EXPECT_EQ(Stored(StatsManager::kNumPlayedGamesSuffix), 2);
  EXPECT_EQ(Stored(StatsManager::kTournamentsPlayedSuffix), 1);
  // A win is announced twice, first as a property update and then on the debug channel; the other
  // counters have only the property update.
  EXPECT_EQ(updates, (std::vector<std::string>{"numPlayedGames 0->1", "numPlayedGames 1->2", "tournamentsPlayed 0->1",
                                               "tournamentWins 0->1", "debug wins 1"}));
  // A restart reads them back, announcing each without saving.
  StatsManager* again = Make();
  EXPECT_EQ(again->GetNumPlayedGames(), 2);
  EXPECT_EQ(again->GetTournamentWins(), 1);
}

TEST_F(StatsManagerTest, SettersRefuseNegativeTournamentsAndIgnoreEqualValues) {
  StatsManager* stats = Make();
  stats->SetTournamentWins(3, true);
  updates.clear();
  stats->SetTournamentWins(3, true);
  EXPECT_TRUE(updates.empty());
  EXPECT_THROW(stats->SetTournamentWins(-1, true), ArgumentException);
  EXPECT_THROW(stats->SetTournamentsPlayed(-1, true), ArgumentException);
  EXPECT_EQ(stats->GetTournamentWins(), 3);
  // The games counter has no lower bound, unlike the two tournament counters above: -1 is accepted
  // and stored.
  stats->SetNumPlayedGames(-1, true);
  EXPECT_EQ(stats->GetNumPlayedGames(), -1);
  EXPECT_EQ(Stored(StatsManager::kNumPlayedGamesSuffix), -1);
}

TEST_F(StatsManagerTest, ADocumentOverridesTheCountersItHolds) {
  StatsManager* stats = Make();
  stats->SetTournamentsPlayed(2, true);
  updates.clear();
  // The wins are given as text and the games as a number; both forms are read.
  auto document = StatsDocument({{"num_played_games", 7}, {"num_won_tournaments", "3"}});
  ASSERT_TRUE(document->success);
  // The event carries a raw pointer, so the document stays owned by the test and must live until
  // Publish returns.
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::ResetDeviceFlags>(nullptr, nullptr, document.get(), false));
  EXPECT_EQ(stats->GetNumPlayedGames(), 7);
  EXPECT_EQ(Stored(StatsManager::kNumPlayedGamesSuffix), 7);
  EXPECT_EQ(stats->GetTournamentsPlayed(), 2) << "absent keys leave their counters";
  EXPECT_EQ(updates, (std::vector<std::string>{"tournamentWins 0->3", "debug wins 3"})) << "games played silently";
  EXPECT_EQ(Stored(StatsManager::kTournamentWinsSuffix), 3);

  // A negative count stops the override before the wins.
  auto bad = StatsDocument({{"num_played_tournaments", -2}, {"num_won_tournaments", 9}});
  EXPECT_THROW(stats->OverrideDataWithDXLdata(bad.get()), ArgumentException);
  EXPECT_EQ(stats->GetTournamentWins(), 3);
  // A null document is accepted and leaves the counters as they were.
  stats->OverrideDataWithDXLdata(nullptr);
  EXPECT_EQ(stats->GetNumPlayedGames(), 7);
}

}  // namespace
}  // namespace Quenfold
