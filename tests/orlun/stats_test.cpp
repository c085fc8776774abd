/*
 * Drives the statistics manager, mostly through the event bus, and checks what it stores and which
 * achievement conditions it reports. Round ends, currency changes and record floors go in as
 * events; counters come out in the storage, and changes come out as AchievementConditionChanged
 * messages that the fixture records as text. The manager learns of its collaborators only when
 * they are announced, so the order of announcing and publishing is part of what is tested: reports
 * wait for the achievement manager, and the start-up replay waits for the document manager.
 */
#include "orlun/stats/stats_manager_orlun.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_days_played_base.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/orlun_fixture.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "round/iend_game_result.h"
#include "tournaments/navigation_channel_tournament.h"
#include "account/player_properties_channel.h"

namespace Quenfold::OrlunTest {
namespace {

using Condition = AchievementCondition;
using Changed = AchievementChannel::AchievementConditionChanged;

// Win and lose are separate flags so that a round can be neither. GetResult then still answers
// Lost, while IsAnyWin and IsAnyLose both answer false.
class Result : public IEndGameResult {
 public:
  Result(bool win, bool lose) : win_(win), lose_(lose) {}
  ResultType GetResult() const override { return win_ ? ResultType::Won : ResultType::Lost; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return win_; }
  bool IsAnyLose() const override { return lose_; }

 private:
  bool win_, lose_;
};

// An event is active only while its slug is in the set, which starts empty, so a test has to
// insert the elevator before it can count.
class Events : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  bool IsEventActive(std::string_view slug) const override { return active.count(std::string(slug)) > 0; }
  std::set<std::string> active;
};

class Basement : public BasementPlayerStorage {
 public:
  bool IsActive() const override { return active; }
  bool active = true;
};

class Days : public PlayerDaysPlayedBase {
 public:
  int GetDaysPlayed() override { return days; }
  void SetDaysPlayed(int n) override { days = n; }
  int days = 0;
};

// Always has data, so announcing it is enough for the manager to treat the document as present.
class Document : public DXLManager {
 public:
  bool HasData() const override { return true; }
};

class OrlunStatsTest : public OrlunTest {
 protected:
  // Members are built before this body runs, so heard is already listening when the manager is
  // created.
  OrlunStatsTest() {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    stats = std::make_unique<StatsManagerOrlun>();
  }
  // The resets run before any member is destroyed. Left to the members' own order, achievements
  // and events would go first, while the manager still existed.
  ~OrlunStatsTest() override {
    stats.reset();
    storage.reset();
  }
  // The event type depends on T, so a derived fake needs its base named: Announce(&events) would
  // publish a request for Events, which is a different event from the one for
  // DashboardEventsManager.
  template <class T>
  static void Announce(T* instance) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<T>>(instance));
  }
  static void RoundEnd(bool win, bool lose) {
    EventBus::Instance().Publish(std::make_shared<NavigationChannelTournament::TournamentRoundEnd>(
        std::make_shared<Result>(win, lose), 1, nullptr));
  }
  // Writes each report as condition, new value and old value, so "RoundsPlayed 9/8" means a rise
  // from 8 to 9. The suffix " start" marks one sent with fromStartUp.
  std::vector<std::string> Reports() const {
    std::vector<std::string> texts;
    for (const Changed& c : heard.messages) {
      texts.push_back(std::string(ToString(c.condition)) + " " + std::to_string(c.newValue) + "/" + std::to_string(c.oldValue) +
                      (c.fromStartUp ? " start" : ""));
    }
    return texts;
  }

  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<StatsManagerOrlun> stats;
  Heard<Changed> heard;
  AchievementManager achievements;
  Events events;
};

TEST_F(OrlunStatsTest, RoundsCountStreaksFloorsAndTheHighestMultiplier) {
  Announce(&achievements);
  // Four wins give four floors. The first three make the best streak, the loss ends it and sets
  // the best losing streak to 1, and the last win starts again at 1 and clears the losing streak.
  for (bool win : {true, true, true, false, true}) RoundEnd(win, !win);
  EXPECT_EQ(storage->TotalRoundsPlayed(), 5);
  EXPECT_EQ(storage->TotalFloors(), 4);
  EXPECT_EQ(storage->CurrentWinStreak(), 1);
  EXPECT_EQ(storage->BestWinStreak(), 3);
  EXPECT_EQ(storage->CurrentLoseStreak(), 0);
  EXPECT_EQ(storage->BestLoseStreak(), 1);

  // Neither won nor lost: a round played, the streaks stay.
  RoundEnd(false, false);
  EXPECT_EQ(storage->TotalRoundsPlayed(), 6);
  EXPECT_EQ(storage->CurrentWinStreak(), 1);

  // The elevator lifts two floors once its manager is known.
  events.active.insert(StatsManagerOrlun::kElevatorEvent);
  // The event is active, but its manager has not been announced, so this win still adds one floor,
  // 4 to 5. After the announcement the same win adds two, 5 to 7.
  RoundEnd(true, false);
  EXPECT_EQ(storage->TotalFloors(), 5);
  Announce<DashboardEventsManager>(&events);
  RoundEnd(true, false);
  EXPECT_EQ(storage->TotalFloors(), 7);

  // A multiplier reward of 2 on 5 gives 7; the highest follows at the next round end.
  storage->SetScoreMultiplier(5);
  storage->SetMaxScoreMultiplier(5);
  Heard<OrlunChannel::MultiplierUpdated> multiplier;
  // The name is matched exactly: another spelling is another currency.
  EventBus::Instance().Publish(std::make_shared<CurrenciesChannel::UpdateCustomCurrency>(2, "Multiplier", CurrencyUpdateSource::Reward));
  EXPECT_EQ(storage->ScoreMultiplier(), 5);
  EventBus::Instance().Publish(std::make_shared<CurrenciesChannel::UpdateCustomCurrency>(2, "multiplier", CurrencyUpdateSource::Reward));
  EXPECT_EQ(storage->ScoreMultiplier(), 7);
  ASSERT_EQ(multiplier.messages.size(), 1u);
  EXPECT_EQ(multiplier.messages[0].oldMultiplier, 5);
  EXPECT_EQ(multiplier.messages[0].newMultiplier, 7);
  EXPECT_TRUE(multiplier.messages[0].forceUpdateAnimation);
  EXPECT_EQ(storage->MaxScoreMultiplier(), 5);
  // Drops the reports of the earlier rounds so that only those of the next round end are compared.
  heard.messages.clear();
  RoundEnd(false, true);
  EXPECT_EQ(storage->MaxScoreMultiplier(), 7);
  // Eight rounds came before this one, so it is the ninth. A loss adds no floor, hence no
  // TotalFloors entry.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"RoundsPlayed 9/8", "ScoreMultiplier 7/5"}));
}

TEST_F(OrlunStatsTest, MagicCountsInGameDecreasesAndUnlockedItemsNeverGoDown) {
  Announce(&achievements);
  using Magic = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  // Only the first change counts: the second is a decrease outside the game and the third is an
  // increase. The drop from 10 to 7 adds one use, not three.
  EventBus::Instance().Publish(std::make_shared<Magic>(10, 7, CurrencyUpdateSource::InGame));
  EventBus::Instance().Publish(std::make_shared<Magic>(7, 6, CurrencyUpdateSource::Shop));
  EventBus::Instance().Publish(std::make_shared<Magic>(6, 9, CurrencyUpdateSource::InGame));
  EXPECT_EQ(storage->TotalMagicUsed(), 1);
  EventBus::Instance().Publish(std::make_shared<AchievementChannel::UnlockedAchievementsChanged>(4, true));
  // A lower count than the stored 4 is ignored: nothing is stored and no second report follows.
  EventBus::Instance().Publish(std::make_shared<AchievementChannel::UnlockedAchievementsChanged>(3, false));
  EXPECT_EQ(storage->TotalUnlockedItems(), 4);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"MagicUsed 1/0", "UnlockedItems 4/0 start"}));
}

TEST_F(OrlunStatsTest, ReportsWaitForTheAchievementsInOrder) {
  RoundEnd(true, false);
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::NewRoundAllTimeHigh>(3, 2));
  EXPECT_TRUE(heard.messages.empty());
  Announce(&achievements);
  // The held reports come out in the order in which they arose, with the old values they had then.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"RoundsPlayed 1/0", "TotalFloors 1/0", "ScoreMultiplier 1/0", "ReachFloor 3/2"}));
}

TEST_F(OrlunStatsTest, AWaitForTheAchievementsHoldsTheLatestOfEachCondition) {
  for (int round = 0; round < 50; ++round) RoundEnd(true, false);
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::NewRoundAllTimeHigh>(3, 2));
  EventBus::Instance().Publish(std::make_shared<PlayerPropertiesChannel::NewRoundAllTimeHigh>(5, 3));
  Announce(&achievements);
  // Waiting reports of one condition are merged: the first old value and the latest new value
  // survive, so 3/2 followed by 5/3 becomes 5/2. Fifty rounds therefore leave one entry for each
  // condition instead of a growing queue, and the entries keep the order of first arrival.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"RoundsPlayed 50/0", "TotalFloors 50/0", "ScoreMultiplier 1/0", "ReachFloor 5/2"}));
}

TEST_F(OrlunStatsTest, AGameWhoseModulesLoadWithoutAchievementsHoldsNothing) {
  RoundEnd(true, false);
  // Once loading has finished without an achievement manager, the waiting reports are dropped and
  // later ones are no longer held.
  EventBus::Instance().Publish(QFModuleChannel::ModulesLoadFinished());
  RoundEnd(true, false);
  Announce(&achievements);
  EXPECT_TRUE(heard.messages.empty());
  // A manager that still comes hears what happens from then on.
  RoundEnd(false, true);
  // The two unreported rounds were still counted in the storage, so this loss is round 3.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"RoundsPlayed 3/2"}));
}

TEST_F(OrlunStatsTest, TheStartUpReplayRunsOncePerDeviceFlagReset) {
  // With this value the replay leaves out RankReached; the other stored values each show up in it.
  storage->SetRankAllTimeHigh(StatsManagerOrlun::kNoRank);
  storage->SetTotalFloors(12);
  storage->SetScoreAllTimeHigh(900);
  storage->SetScoreLifetimeSumCache(250);
  Days days;
  days.days = 3;
  Basement basement;
  basement.bestRound = 4;
  Document document;
  Announce(&achievements);
  // Clears whatever was reported so far, so that only the replay is compared.
  heard.messages.clear();
  Announce<PlayerDaysPlayedBase>(&days);
  Announce<BasementPlayerStorage>(&basement);
  EXPECT_TRUE(heard.messages.empty()) << "no document manager yet";
  Announce<DXLManager>(&document);
  // Nothing has changed for the replayed values, so every entry but the first has equal old and
  // new values. The first one raises the multiplier from 0 to 1, which is why its second entry
  // reads 1/1. The best basement round of 4 appears twice, as BasementFloor and as ReachFloor.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"ScoreMultiplier 1/0 start", "HighestScore 900/900 start",
                                                 "LifetimeScore 250/250 start", "ReachFloor 1/1 start",
                                                 "ScoreMultiplier 1/1 start", "TotalFloors 12/12 start",
                                                 "DaysPlayed 3/3 start", "BasementFloor 4/4 start", "ReachFloor 4/4 start"}))
      << "no rank yet gives no RankReached";
  heard.messages.clear();
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::DocumentUpdate>(&document, nullptr));
  EXPECT_TRUE(heard.messages.empty()) << "once per reset";
  // The document update above brought nothing because the replay had already run. After this
  // reset, the next update has to bring reports again.
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::ResetDeviceFlags>(&document, nullptr, nullptr, false));
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::DocumentUpdate>(&document, nullptr));
  EXPECT_FALSE(heard.messages.empty());
  // The bus keeps sticky announcements, and this one holds the address of a local object that is
  // about to go out of scope.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
}

TEST_F(OrlunStatsTest, ForcedValuesStoreWithoutAReportAndRefuseOverflow) {
  Announce(&achievements);
  stats->ForceSetStatValue(std::int64_t{44}, Condition::TotalFloors);
  stats->ForceSetStatValue(std::int64_t{5'000'000'000}, Condition::HighestScore);
  EXPECT_EQ(storage->TotalFloors(), 44);
  EXPECT_EQ(storage->ScoreAllTimeHigh(), 5'000'000'000);
  // The floor total is narrower than the 64-bit argument: 5'000'000'000 fits the score above but
  // not this one. The throw comes before anything is stored, so 44 remains.
  EXPECT_THROW(stats->ForceSetStatValue(std::int64_t{5'000'000'000}, Condition::TotalFloors), OverflowException);
  EXPECT_EQ(storage->TotalFloors(), 44);
  // A bool does not suit a counter and is passed over without storing or throwing.
  stats->ForceSetStatValue(true, Condition::TotalFloors);
  EXPECT_EQ(storage->TotalFloors(), 44);
  for (const Changed& c : heard.messages) EXPECT_NE(c.condition, Condition::TotalFloors) << "forced values report nothing";
}

}  // namespace
}  // namespace Quenfold::OrlunTest
