/*
 * Drives the treasure hunt's rules object through the events manager and the event bus, with
 * consumed cards and round results made by hand instead of by a board. The fixture publishes the
 * run storage and the daily board as sticky providers, then Start() loads one running event and
 * lets the manager build its rules. From there a chest starts a challenge, a key on the target
 * floor completes it, and a lost round, a new board version, a spent countdown or the event's end
 * moves or clears the floors. Results are read from the rules' getters, from the recorded
 * challenge starts and from the player prefs, which outlive the rules object.
 */
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/cards/treasure_hunt_card.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "events/events_manager_fixture.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using Hunt = DashboardEvents::TheTreasureHuntEventRules;
using HuntCard = BoardV2::TreasureHuntCard;
constexpr std::int64_t kHuntHour = 3600;

TEST(TreasureHuntDistanceTest, TheKeyIsFartherWithMoreMagicAndAfterACompletedChallenge) {
  struct Case {
    int balance;
    int first, afterCompleted, afterExpired;
  };
  // The balances sit on both sides of the steps: 10 still gives 10 floors, 11 and 20 give 15, and
  // 21 gives 20. A completed challenge multiplies that by 1.4 and an expired one by 0.8, so 15
  // becomes 21 or 12.
  for (const Case& c : {Case{0, 10, 14, 8}, Case{10, 10, 14, 8}, Case{11, 15, 21, 12}, Case{20, 15, 21, 12},
                        Case{21, 20, 28, 16}}) {
    EXPECT_EQ(Hunt::TargetDistance(10, c.balance, false, false), c.first) << c.balance;
    EXPECT_EQ(Hunt::TargetDistance(10, c.balance, true, true), c.afterCompleted) << c.balance;
    EXPECT_EQ(Hunt::TargetDistance(10, c.balance, true, false), c.afterExpired) << c.balance;
  }
}

// A round result reduced to its type: win and loss are both derived from it, so one value decides
// how the rules treat the round.
class HuntResult : public IEndGameResult {
 public:
  explicit HuntResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

// The daily board's latest ranks, their version and the time to their reset; none when unset.
class HuntBoard : public LeaderboardBase {
 public:
  bool HasRanksFor(LeaderboardTypes::Types) override { return ranks != nullptr; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types) override { return ranks; }
  // Makes a new ranks object instead of editing the old one, so a pointer handed out earlier keeps
  // its version. The fetch time is stamped here because the time to the reset is given relative to
  // the moment of the fetch.
  void Version(int version, int resetIn) {
    ranks = std::make_shared<LeaderboardRanksServerData>(LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardRows{}, resetIn,
                                                         version);
    ranks->secondsTimeWhenFecthed = LeaderboardRanksServerData::SecondsSinceStart();
    ranks->version_payload_seconds = resetIn;
    ranks->version_payload_version = version;
  }
  std::shared_ptr<LeaderboardRanksServerData> ranks;
};

// A treasure hunt running on the loopback list, its rules made by the events manager, with the
// Orlun run, the daily board and a magic balance.
class TreasureHuntTest : public EventsManagerTest {
 protected:
  TreasureHuntTest() {
    modules.Add(&module);
    modules.Add(&scores);
    // Appended to the current list, not written over it, so the events already supported stay
    // supported.
    module.supported_events.OverwriteValue(module.supported_events.AsString() + ",the_treasure_hunt");
    Hunt::Register();
    IEventBus& bus = EventBus::Instance();
    // The sticky requests hold plain pointers to members of this fixture, and they must be on the
    // bus before Start() makes the manager.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(&run));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&daily));
    bus.AddListener<CurrenciesChannel::GetAvailableCurrencyByName>(
        &heard, [this](CurrenciesChannel::GetAvailableCurrencyByName& e) {
          // The balance is read when the request arrives, so a test may change magic at any time
          // before a chest is consumed. Requests for other currencies get no answer.
          if (e.currency == CurrencyName::Magic && e.callback) e.callback(magic, 0);
        });
    bus.AddListener<DashboardEventsChannel::TreasureHuntChallengeStart>(
        &heard, [this](DashboardEventsChannel::TreasureHuntChallengeStart& e) { started.push_back(e.challengeValue); });
    daily.Version(3, 20 * static_cast<int>(kHuntHour));
  }
  ~TreasureHuntTest() override {
    // The manager goes first, while the storage and the board its rules were given still exist.
    // The bus is shared between tests, so the listeners and sticky pointers must go too, or the
    // next test would reach a dead fixture.
    manager.reset();
    IEventBus& bus = EventBus::Instance();
    bus.RemoveAllListeners(static_cast<ListenerOwner*>(&heard));
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
    bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
  }

  // The floor is set before the manager is made because the rules pick the chest's floor from it:
  // a run at floor 3 gives floor 4. A failed ASSERT here leaves only this helper, not the test
  // that called it.
  void Start(int floor) {
    run.SetRoundCurrent(floor);
    auto hunt = Running("the_treasure_hunt_1", "the_treasure_hunt");
    hunt.hasCompleted = true;
    service.SetEvents({hunt});
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    ASSERT_NE(Rules(), nullptr);
    Advance(5);
  }
  // Gives null when the manager has no rules for the bundle, which is how a test sees that the
  // hunt is over.
  Hunt* Rules() { return dynamic_cast<Hunt*>(manager->GetEventInternalManager("the_treasure_hunt")); }
  // The card lives only for this call and gets its kind by hand, so no floor check of the dealing
  // stands in the way. Rules() must not be null.
  void Consume(HuntCard::HuntCardType type) {
    HuntCard card(nullptr, 900);
    card.huntCardType = type;
    Rules()->ConsumeTreasureHuntCard(card);
  }
  static void EndRound(ResultType result) {
    EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<HuntResult>(result)));
  }
  // The card the round on this floor gets: "chest", "key" or "".
  std::string DealtOn(int floor) {
    run.SetRoundCurrent(floor);
    if (Rules()->GetNumberOfTreasureHuntCardsToDeal() == 0) return "";
    return Rules()->GetHuntCardType() == HuntCard::HuntCardType::Chest ? "chest" : "key";
  }
  bool Completed() { return manager->allDashboardEvents.list[0]->eventCompletedByUser; }

  TestModuleManager modules;
  OrlunScoreQFModule scores;
  PlayerStorageOrlunCacheAndDXL run;
  HuntBoard daily;
  ListenerOwner heard;
  int magic = 5;
  std::vector<int> started;
};

TEST_F(TreasureHuntTest, TheChestStartsAChallengeWhoseKeyWaitsOnTheTargetFloor) {
  Start(3);
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), 4) << "the next floor gets the chest";
  ASSERT_NE(Rules()->GetCustomTimer(), nullptr);
  // The board's 72000 seconds less 5 give 71995.
  EXPECT_EQ(Rules()->GetCustomTimer()->countToSeconds, 20 * kHuntHour - 5) << "the leaderboard's reset comes first";
  EXPECT_EQ(DealtOn(3), "");
  EXPECT_EQ(DealtOn(4), "chest");
  EndRound(ResultType::Lost);
  // The run is still on floor 4 from the last DealtOn(), and the chest has not been taken, so the
  // chest follows the run to the floor the score module resets 4 to.
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), scores.GetFloorAfterReset(4)) << "a loss moves the chest";
  const int chestFloor = Rules()->GetFloorWhereChestIsFound();
  EXPECT_EQ(DealtOn(chestFloor), "chest");
  Consume(HuntCard::HuntCardType::Chest);
  EXPECT_TRUE(Rules()->IsChallengeStarted());
  // The balance is 5 magic and no challenge came before, so the distance is the plain 10 floors.
  EXPECT_EQ(Rules()->GetChallengeFloorTarget(), chestFloor + 10);
  EXPECT_EQ(started, std::vector<int>{10});
  EndRound(ResultType::Lost);
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), chestFloor) << "a loss after the chest keeps the floors";
  EXPECT_EQ(DealtOn(chestFloor + 10), "key");
  EXPECT_EQ(DealtOn(chestFloor + 1), "");

  Consume(HuntCard::HuntCardType::Key);
  EXPECT_TRUE(Completed());
  EXPECT_TRUE(Rules()->HasRewardForUser());
  EXPECT_FALSE(Rules()->IsChallengeStarted());
  EXPECT_TRUE(paid.empty()) << "the claim pays, not the completion";
  // The challenge is already over, so this second key must neither start nor complete anything;
  // the recorded starts stay at one.
  Consume(HuntCard::HuntCardType::Key);
  EXPECT_EQ(started.size(), 1u) << "a key without a challenge does nothing";
  EXPECT_EQ(DealtOn(chestFloor), "chest") << "the floors stay after a completion";
  Consume(HuntCard::HuntCardType::Chest);
  // 10 floors times 1.4 is 14, counted from the same chest floor as before.
  EXPECT_EQ(Rules()->GetChallengeFloorTarget(), chestFloor + 14) << "a completed challenge makes the next one longer";
}

TEST_F(TreasureHuntTest, OnlyAKnownNewLeaderboardVersionEndsTheChallenge) {
  Start(3);
  Consume(HuntCard::HuntCardType::Chest);
  ASSERT_TRUE(Rules()->IsChallengeStarted());
  struct Case {
    std::optional<int> version;  // none: no ranks
    bool ends;
  };
  // The rows share one running challenge, so their order matters: the row that ends it has to come
  // last. Missing ranks and the version already known both leave it running.
  for (const Case& c : {Case{std::nullopt, false}, Case{3, false}, Case{4, true}}) {
    if (c.version) {
      daily.Version(*c.version, 3600);
    } else {
      daily.ranks.reset();
    }
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(false));
    EXPECT_EQ(!Rules()->IsChallengeStarted(), c.ends) << c.version.value_or(-1);
  }
  // Zero stands for no floor chosen, for the chest as well as for the target.
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), 0);
  EXPECT_EQ(Rules()->GetChallengeFloorTarget(), 0);
  EXPECT_EQ(Rules()->GetCustomTimer(), nullptr);
  // The run is still at floor 3, so the new start floor is 4 again.
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), 4) << "the next round picks a new start floor";
}

TEST_F(TreasureHuntTest, ACountdownThatRunsOutEndsTheChallengeAndUncompletesTheEvent) {
  // Set before Start() so that the countdown begins from 600 seconds instead of the constructor's
  // 20 hours.
  daily.Version(3, 600);
  Start(3);
  Consume(HuntCard::HuntCardType::Chest);
  Consume(HuntCard::HuntCardType::Key);
  ASSERT_TRUE(Completed());
  JumpTo(now + 600);
  EXPECT_FALSE(Completed()) << "the next expiry un-completes the event";
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), 0);
  // The expiry clears the floors but keeps this flag, because the challenge was completed before
  // the time ran out. The default is false, so a missing key would fail the check.
  EXPECT_TRUE(QFPlayerPrefs::GetPref(Hunt::treasureHuntCompletedLastChallengeKey, false));
}

TEST_F(TreasureHuntTest, WithoutLeaderboardRanksNoCountdownStarts) {
  // The chest's floor depends on the run alone, so it is still picked when there is no reset time
  // to count to.
  daily.ranks.reset();
  Start(3);
  EXPECT_EQ(Rules()->GetCustomTimer(), nullptr);
  EXPECT_EQ(Rules()->GetFloorWhereChestIsFound(), 4);
}

TEST_F(TreasureHuntTest, TheEventEndingResetsEverything) {
  Start(3);
  Consume(HuntCard::HuntCardType::Chest);
  Consume(HuntCard::HuntCardType::Key);
  ASSERT_TRUE(QFPlayerPrefs::GetPref(Hunt::treasureHuntHasRewardToClaimKey, false));
  JumpTo(now + 48 * kHuntHour);
  EXPECT_EQ(Rules(), nullptr);
  EXPECT_FALSE(QFPlayerPrefs::GetPref(Hunt::treasureHuntHasRewardToClaimKey, false)) << "an unclaimed reward goes";
  // The default of -1 differs from the expected 0, so this passes only if a zero was really stored
  // and not if the key is just absent.
  EXPECT_EQ(QFPlayerPrefs::GetPref(Hunt::treasureHuntChallengeStartFromKey, -1), 0);
}

}  // namespace
}  // namespace Quenfold::EventsTest
