/*
 * Checks how leaderboards reward, record, announce and promote the player, first on single parts
 * and then with a full manager talking to a local leaderboard service. The small fixtures wire one
 * object by hand to fakes for the run, the event board and the cloud document. The version-end
 * fixtures publish those fakes as sticky providers, then connect, score, end a version on the
 * service and refetch, in that order, since the result of an ended version is met during the
 * refetch. The run's hall of fame flag, the service's request counters and the collected reset
 * events are the shared state that the assertions read.
 */
#include "leaderboards/manager/orlun_leaderboard_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/orlun_leaderboard_dxl_data.h"
#include "leaderboards/manager/orlun_leaderboard_rewards_qf_module.h"
#include "leaderboards/manager/orlun_leaderboard_type_manager.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "orlun/orlun_leaderboard_run.h"
#include "support/net/leaderboard_service.h"
#include "support/net/net_fixture.h"

namespace Quenfold {
namespace {

using qftest::LeaderboardService;
using Types = LeaderboardTypes::Types;

// Stands in for the running game: tests set the score and the hall of fame flag directly, and the
// leaderboard code changes the same flag through SetInHallOfFame, so a promotion shows up in hof.
class FakeRun : public IOrlunLeaderboardRun {
 public:
  std::int64_t LeaderboardScore() override { return score; }
  bool InHallOfFame() override { return hof; }
  void SetInHallOfFame(bool value) override { hof = value; }
  // Only counts the calls and leaves score unchanged, so a test can tell one cut from several.
  void ResetForHallOfFame() override { ++resets; }
  std::int64_t score = 0;
  bool hof = false;
  int resets = 0;
};

class Events : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  // Hands out a pointer to the member, so changes a test makes to bundle are seen at the next
  // call. While active is false the bundle keeps its values but is reported as absent.
  const DashboardEvent* GetActiveEvent() const override { return active ? &bundle : nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override {
    return active ? DashboardEvent::Status::Active : DashboardEvent::Status::Inactive;
  }
  bool active = false;
  DashboardEvent bundle;
};

// Builds a server reply holding a single game whose only variable part is its custom data. The id
// "ORL1" appears both in the game entry and as the constructor argument, and the two must agree
// for the document to find its project fields. The "doc-42" id is the one the service later files
// the player's points under.
std::unique_ptr<DXLDocument> DocumentWith(Json custom) {
  Json game = Json::object({{"game_id", "ORL1"}, {"custom_data", std::move(custom)}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1700000000},
                            {"new_user", false},
                            {"dxlId", "doc-42"}});
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "ORL1");
}

// The document manager's part the leaderboards rely on: custom data lands in the document at once.
class Cloud : public DXLManager {
 public:
  Cloud() {
    // The listener captures this, so the destructor has to unregister it before the object goes
    // away.
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      // Updates arriving with no document are dropped, because Custom() dereferences
      // currentDocument without a check.
      if (currentDocument != nullptr) (*Custom())[e.key] = e.data;
    });
    EventBus::Instance().AddListener<DxlEventChannel::RemoveCustomData>(this, [this](DxlEventChannel::RemoveCustomData& e) {
      if (currentDocument != nullptr) Custom()->erase(e.key);
      // The key is noted even when there is no document to erase it from.
      removed.push_back(e.key);
    });
  }
  ~Cloud() override { EventBus::Instance().RemoveAllListeners(this); }
  // Requires a current document. The pointer leads into that document, so it must not be kept once
  // the document is replaced.
  Json* Custom() { return &(*currentDocument->projectFields())["custom_data"]; }
  std::vector<std::string> removed;
};

TEST(OrlunLeaderboardRewardsTest, RewardsByRankAndKindAndTheMultiboostBands) {
  OrlunLeaderboardRewardsQFModule rewards;
  struct Case {
    int rank;
    Types type;
    int reward;
  };
  // The amount depends on rank and kind together: rank 1 earns 5 on a daily board but 10 in the
  // event hall of fame. Rank 0, which is no podium place, still earns 1.
  for (const Case& c : {Case{1, Types::ORLUN_DAILY, 5}, Case{2, Types::ORLUN_DAILY, 2}, Case{4, Types::ORLUN_HOF, 2},
                        Case{1, Types::ORLUN_EVENT_HOF, 10}, Case{3, Types::ORLUN_EVENT_HOF, 4},
                        Case{1, Types::ORLUN_EVENT_DAILY, 5}, Case{0, Types::ORLUN_DAILY, 1}}) {
    EXPECT_EQ(rewards.GetRewardAmountForRank(c.rank, c.type), c.reward) << c.rank << " " << LeaderboardTypes::ToString(c.type);
  }
  struct Band {
    int rank;
    int multiplier;
  };
  // Probes the edges of the bands: 20 is the last rank with multiplier 10 and 21 already drops to
  // 8, while 10000 still gives 1 and 10001 gives nothing.
  for (const Band& b : {Band{0, 10}, Band{20, 10}, Band{21, 8}, Band{10000, 1}, Band{10001, 0}}) {
    EXPECT_EQ(rewards.GetSecondaryRewardAmountForRank(b.rank, "multiboost"), b.multiplier) << b.rank;
  }
  // A bundle other than multiboost can have no secondary reward even at a high rank.
  EXPECT_EQ(rewards.GetSecondaryRewardAmountForRank(5, "make_your_fame"), 0);
}

class OrlunCloudDataTest : public StorageTest {
 protected:
  void Use(Json custom) {
    document = DocumentWith(std::move(custom));
    // Every call to Use() frees the previous document, so the manager's plain pointer must be set
    // again right after the replacement.
    cloud.currentDocument = document.get();
    data.dxlManager = &cloud;
    data.dashboardEventsManager = &events;
  }
  Cloud cloud;
  Events events;
  std::unique_ptr<DXLDocument> document;
  OrlunLeaderboardDXLData data;
};

// Saving version 7 with no record present creates one, tagged with the bundle active at that
// moment. Versions are stored as text, and "-1" marks that no reward version has been viewed. The
// same save removes the old single-value member.
TEST_F(OrlunCloudDataTest, FirstReplyCreatesTheRecordAndDropsTheLegacyMember) {
  Use(Json{{"current_leaderboard_data", "old"}});
  events.active = true;
  events.bundle.functionalityBundle = "multiboost";
  // With no record the stored bundle reads as an empty string, even though an event is active now:
  // the getter reports what was saved, not the current state.
  EXPECT_EQ(data.GetLastActiveEventBundleFromDXL(Types::ORLUN_DAILY), "");
  data.SaveCurrentDataInDXL(Types::ORLUN_DAILY, 7, false);
  const Json expected = {{"types_array",
                          {{{"type", "ORLUN_DAILY"}, {"version", "7"}, {"last_reward_version", "-1"}, {"active_event", "multiboost"}}}}};
  EXPECT_EQ((*cloud.Custom())["leaderboard_data"], expected);
  EXPECT_FALSE(cloud.Custom()->contains("current_leaderboard_data"));
  EXPECT_EQ(data.GetLastActiveEventBundleFromDXL(Types::ORLUN_DAILY), "multiboost");
  EXPECT_EQ(data.GetLdbLastRewardVersionViewed(Types::ORLUN_DAILY), -1);
}

// The old viewed-version member is not carried over: its 3 is ignored, the answer is -1, and the
// lookup itself removes the member. So this getter also changes the cloud data.
TEST_F(OrlunCloudDataTest, ViewedVersionOfANewKindAddsARecordWithBothVersions) {
  Use(Json{{"orlun_ldb_reward_version_viewed", 3}});
  EXPECT_EQ(data.GetLdbLastRewardVersionViewed(Types::ORLUN_HOF), -1);
  EXPECT_FALSE(cloud.Custom()->contains("orlun_ldb_reward_version_viewed"));
  // No record exists for this kind yet, so the viewed version 4 fills both fields of the new one.
  data.SetLdbLastRewardVersionViewed(Types::ORLUN_HOF, 4);
  const auto records = data.GetCurrentDataFromDXL();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].version, 4);
  EXPECT_EQ(records[0].lastRewardVersion, 4);
}

// Reading stops at the first record that can't be understood and keeps those before it. Here the
// lower-case daily record is kept, the version "x" ends the reading, and the sound third record is
// not reached.
TEST_F(OrlunCloudDataTest, RecordsAreReadIgnoringCaseUpToTheFirstDamagedOne) {
  auto record = [](const char* type, const char* version) {
    return Json{{"type", type}, {"version", version}, {"last_reward_version", "2"}, {"active_event", ""}};
  };
  Use(Json{{"leaderboard_data",
            {{"types_array", {record("orlun_daily", "3"), record("ORLUN_HOF", "x"), record("ORLUN_EVENT_HOF", "5")}}}}});
  auto records = data.GetCurrentDataFromDXL();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].type, Types::ORLUN_DAILY);
  EXPECT_EQ(records[0].version, 3);
  // An unknown kind in first place hides everything behind it, so the hall of fame's stored viewed
  // version 2 is reported as -1.
  Use(Json{{"leaderboard_data", {{"types_array", {record("ORLUN_WEEKLY", "3"), record("ORLUN_HOF", "4")}}}}});
  EXPECT_TRUE(data.GetCurrentDataFromDXL().empty());
  EXPECT_EQ(data.GetLdbLastRewardVersionViewed(Types::ORLUN_HOF), -1);
}

// The text holds parallel lists of numeric kinds and values, so the enum's numbers are part of the
// stored format: daily is 1 and the event hall of fame is 4. Renumbering the enum would make
// existing saves refer to other kinds.
TEST(OrlunLastDataTest, StoredTextRoundTripsAndDamageGivesNothing) {
  LastLeaderboardDataDictionary data;
  data[Types::ORLUN_DAILY] = LastLeaderboardData{1, 5, 10, "multiplier", 1200, 7};
  data[Types::ORLUN_EVENT_HOF] = LastLeaderboardData{};
  const std::string text = OrlunLeaderboardManager::LastDataToJson(data);
  EXPECT_EQ(Json::parse(text)["keys"], Json::array({1, 4}));
  const auto back = OrlunLeaderboardManager::LastDataFromJson(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at(Types::ORLUN_DAILY).lastLeaderboardSecondaryRewardType, "multiplier");
  EXPECT_EQ(back.at(Types::ORLUN_DAILY).lastLeaderboardScore, 1200);
  // Lists of unequal length give an empty result instead of an exception.
  EXPECT_TRUE(OrlunLeaderboardManager::LastDataFromJson(R"({"keys":[1,2],"values":[]})").empty());
  // Broken JSON, a missing list or an entry that can't be read completely throws, so code loading
  // stored text must be ready to catch.
  for (const char* damaged : {"{", R"({"keys":[1]})", R"({"keys":[9],"values":[{}]})", R"({"keys":[1],"values":[{"lastVersion":1}]})"}) {
    EXPECT_ANY_THROW(OrlunLeaderboardManager::LastDataFromJson(damaged)) << damaged;
  }
}

class OrlunKindTest : public StorageTest {
 protected:
  OrlunKindTest() {
    kinds.storageManager = &run;
    kinds.dashboardEventsManager = &events;
  }
  // Declared before kinds, so the run and the events outlive the object that points to them.
  FakeRun run;
  Events events;
  OrlunLeaderboardTypeManager kinds;
};

// Two independent choices make the four kinds: the run's flag picks hall of fame or daily, and an
// active event with its own board picks the event variant. An active event without a separate
// board leaves the ordinary kind in place.
TEST_F(OrlunKindTest, CurrentKindFollowsTheHallOfFameFlagAndTheEventBoard) {
  struct Case {
    bool hof;
    bool active;
    bool separate;
    Types kind;
  };
  for (const Case& c : {Case{false, false, false, Types::ORLUN_DAILY}, Case{true, false, false, Types::ORLUN_HOF},
                        Case{false, true, false, Types::ORLUN_DAILY}, Case{false, true, true, Types::ORLUN_EVENT_DAILY},
                        Case{true, true, true, Types::ORLUN_EVENT_HOF}}) {
    run.hof = c.hof;
    events.active = c.active;
    events.bundle.separateLeaderboard = c.separate;
    EXPECT_EQ(kinds.GetCurrentLeaderboardType(), c.kind) << c.hof << c.active << c.separate;
  }
}

TEST_F(OrlunKindTest, ARoundBegunOnAnEventBoardScoresThereAfterTheEventEnds) {
  events.active = true;
  events.bundle.separateLeaderboard = true;
  // Fixes the board for the round. When the event then ends, the current kind falls back to daily
  // while the round's score still belongs to the event board.
  kinds.AtGameStart();
  events.active = false;
  EXPECT_EQ(kinds.GetCurrentLeaderboardType(), Types::ORLUN_DAILY);
  EXPECT_EQ(kinds.GetLeaderboardTypeForCurrentGame(), Types::ORLUN_EVENT_DAILY);
}

class OrlunResultTextTest : public StorageTest {
 protected:
  FakeRun run;
  OrlunLeaderboardTypeManager kinds;
  OrlunLeaderboardManager manager;
};

// The key is put together from three facts: whether there were points, whether a first place leads
// to the hall of fame, and whether a multiplier was won. A player already in the hall gets the
// plain text for rank 1.
TEST_F(OrlunResultTextTest, KeyAndReplacementsByRankKindAndSecondaryReward) {
  kinds.storageManager = &run;
  manager.ldbTypesManager = &kinds;
  struct Case {
    std::int64_t points;
    int rank;
    int secondary;
    const char* type;
    bool hof;
    const char* key;
  };
  for (const Case& c : {Case{0, 0, 0, "", false, "LEADERBOARD_LAST_RESULT_NO_RANK"},
                        Case{0, 0, 2, "multiplier", false, "LEADERBOARD_LAST_RESULT_NO_RANK_MULTIPLIER"},
                        Case{0, 0, 2, "diamonds", false, ""},
                        Case{1500, 1, 0, "", false, "LEADERBOARD_LAST_RESULT_HOF"},
                        Case{1500, 1, 3, "multiplier", false, "LEADERBOARD_LAST_RESULT_HOF_MULTIPLIER"},
                        Case{1500, 1, 0, "", true, "LEADERBOARD_LAST_RESULT"},
                        Case{1500, 4, 3, "multiplier", false, "LEADERBOARD_LAST_RESULT_MULTIPLIER"}}) {
    run.hof = c.hof;
    const LeaderboardResultText text = manager.GetLastResultText(c.points, c.rank, 4, c.secondary, c.type);
    EXPECT_EQ(text.key, c.key) << c.points << " " << c.rank << " " << c.type;
    if (text.key.empty()) continue;
    // The reward's position depends on the score: without points it comes first, with points it is
    // third, after two other values. The secondary amount, when present, is last.
    EXPECT_EQ(text.replacements[c.points > 0 ? 2 : 0], (std::pair<std::string, std::string>{"number", "4"}));
    if (c.points > 0) {
      EXPECT_EQ(text.replacements[0].second, "1,500");
    }
    if (c.secondary > 0) {
      EXPECT_EQ(text.replacements.back().second, std::to_string(c.secondary));
    }
  }
  // A kind with no stored result answers -1, which can't be mistaken for a real rank.
  EXPECT_EQ(manager.GetLastLeaderboardRank(Types::ORLUN_HOF), -1);
}

// Against the local leaderboard service: the end of a version as the player meets it.
class OrlunVersionEndTest : public NetTest {
 protected:
  OrlunVersionEndTest() {
    // The member initializers have already created the manager by now. It can still receive the
    // providers published below, because sticky events are kept for the objects that ask for them.
    UseApiBase(service.BaseUrl());
    document = DocumentWith(Json::object());
    cloud.currentDocument = document.get();
    kinds.storageManager = &run;
    kinds.dxlManager = &cloud;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>(&run));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    EventBus::Instance().AddListener<LeaderboardChannel::LeaderboardReset>(
        this, [this](LeaderboardChannel::LeaderboardReset& e) { resets.push_back(e); });
  }
  ~OrlunVersionEndTest() override {
    // The sticky events hold plain pointers to this fixture's members, so leaving them on the bus
    // would give the next test dangling ones.
    EventBus::Instance().RemoveAllListeners(this);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IOrlunLeaderboardRun>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // True only when no rank request and no data request is running. Tests change service state
  // between steps, so each helper waits for this before it returns.
  bool Idle() const { return manager->rankRequestInProgressTypes.empty() && !manager->dataRequestInProgress; }
  // Sends a score and waits for the whole group fetch that follows.
  void Connect() {
    manager->SendUserDataToServer(false);
    // A group fetch makes two rank requests. The count here is absolute, not relative, so this
    // wait is meaningful only for the first connection of a test. A failed ASSERT leaves just this
    // helper, and the calling test carries on.
    ASSERT_TRUE(PumpUntil([&] { return manager->connectionEstablished && service.RanksRequests() >= 2 && Idle(); }));
  }
  void Score(std::int64_t points) {
    run.score = points;
    // The counter is read before the update, so a quick reply can't be missed. A score update
    // causes exactly one rank request, unlike the two of a group fetch.
    const std::size_t before = service.RanksRequests();
    manager->UpdateLeaderboardWithCurrentScore(manager->CurrentType());
    ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == before + 1 && Idle(); }));
  }
  void Refetch() {
    // Both counters are taken before the fetch. With one move on the way the wait needs before + 4
    // requests: two for this group and two for the hall of fame's.
    const std::size_t before = service.RanksRequests();
    const std::size_t movesBefore = service.Moves().size();
    manager->FetchRankDataFromServerWithoutScore(manager->CurrentType());
    // A move made on the way is followed by the hall of fame's own group fetch.
    ASSERT_TRUE(PumpUntil([&] {
      return service.RanksRequests() >= before + 2 + 2 * (service.Moves().size() - movesBefore) && Idle() &&
             !manager->alreadyMovingUserToNewLdb;
    }));
  }

  LeaderboardService service;
  FakeRun run;
  Cloud cloud;
  std::unique_ptr<DXLDocument> document;
  OrlunLeaderboardTypeManager kinds;
  std::unique_ptr<OrlunLeaderboardManager> manager = DailyDXLLeaderboardManager::Create<OrlunLeaderboardManager>();
  std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  std::vector<LeaderboardChannel::LeaderboardReset> resets;
};

// First place on an ended daily version leads to one announcement, a move on the service, the
// local flag and the stored prefs that describe the pending celebration.
TEST_F(OrlunVersionEndTest, DailyWinIsAnnouncedOnceAndPromotesToTheHallOfFame) {
  Connect();
  Score(900);
  service.EndVersion(game, "orlun_daily", 5);
  Refetch();
  EXPECT_EQ(service.Moves(), std::vector<std::string>{"orlun_hof"});
  EXPECT_TRUE(run.hof);
  EXPECT_TRUE(QFPlayerPrefs::GetPref(OrlunLeaderboardManager::kMoveToNewLeaderboardPPKey, false));
  EXPECT_EQ(QFPlayerPrefs::GetPref(OrlunLeaderboardManager::kMoveToNewLeaderboardRewardPPKey, 0), 5);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_TRUE(resets[0].movingToNewLeaderboard);
  EXPECT_EQ(resets[0].playerRank, 1);
  EXPECT_EQ(resets[0].reward, 5);
  EXPECT_EQ(manager->GetLastLeaderboardRank(Types::ORLUN_DAILY), 1);
  EXPECT_EQ(OrlunLeaderboardManager::LastDataFromJson(
                QFPlayerPrefs::GetPref(OrlunLeaderboardManager::kLastDataKey, std::string()))
                .at(Types::ORLUN_DAILY)
                .lastLeaderboardReward,
            5);
  // The player's entry moved: the next scores reach the hall of fame.
  Score(1300);
  EXPECT_EQ(service.Points(game, "orlun_hof", "doc-42"), 1300);
  // The finished version has already been handled, so meeting it again must not add a second
  // announcement.
  Refetch();
  EXPECT_EQ(resets.size(), 1u);
}

// The service's landmark players as the manager reads them, step by step: the nearest landmark
// above comes as the top row, a score past one brings it with the old standings once.
TEST_F(OrlunVersionEndTest, AScorePastALandmarkBringsItWithTheOldStandingsOnce) {
  service.AddLandmark(game, "orlun_daily", "lm-leader", "Queen Mab", 1'000'000);
  // Players above get 8, 7 and 6 points, Lena has 5, and those below get 3 and 2. A score of 4
  // therefore puts the user sixth, behind the leader, three players and Lena.
  for (int i = 0; i < 3; ++i) service.AddPlayer(game, "orlun_daily", "above-" + std::to_string(i), "Above", 8 - i);
  service.AddLandmark(game, "orlun_daily", "lm-lena", "Lena", 5);
  for (int i = 0; i < 2; ++i) service.AddPlayer(game, "orlun_daily", "below-" + std::to_string(i), "Below", 3 - i);
  Connect();
  struct Step {
    std::int64_t score;
    const char* top;     // the top row's name
    const char* passed;  // the passed landmark's name, or none
    int oldUserRank;     // the user's rank among the old rows
  };
  // Going from 4 to 900 passes Lena, so the next landmark above becomes the leader and the old
  // rows still show the user at rank 6. The step to 950 passes nobody and must not bring Lena
  // again.
  for (const Step& step : {Step{4, "Lena", nullptr, 0}, Step{900, "Queen Mab", "Lena", 6}, Step{950, "Queen Mab", nullptr, 0}}) {
    Score(step.score);
    auto data = std::dynamic_pointer_cast<OrlunLeaderboardLandmarksRanksServerData>(manager->GetLatestRank(Types::ORLUN_DAILY));
    ASSERT_NE(data, nullptr) << step.score;
    ASSERT_NE(data->leaderboardFirstPlace(), nullptr) << step.score;
    EXPECT_EQ(data->leaderboardFirstPlace()->name, step.top) << step.score;
    if (step.passed == nullptr) {
      EXPECT_FALSE(data->HasLeaderboardLandmarks()) << step.score;
      continue;
    }
    ASSERT_NE(data->leaderboardLandmarkPassed(), nullptr) << step.score;
    EXPECT_EQ(data->leaderboardLandmarkPassed()->name, step.passed);
    EXPECT_FALSE(data->HasLandmarkPassedInNewData());
    bool userAmongOld = false;
    for (const auto& row : data->modalRanks4Old) userAmongOld = userAmongOld || (row->isUser && row->rank == step.oldUserRank);
    EXPECT_TRUE(userAmongOld) << step.score;
  }
  // The service hears of the passed landmark once, though two later scores lie above it.
  EXPECT_EQ(service.PassedLandmarks(), std::vector<std::string>{"lm-lena"});
}

// A reward of zero suppresses the announcement and the promotion alike, even though the player
// finished first.
TEST_F(OrlunVersionEndTest, TheSameFinishedVersionOrAZeroRewardAnnouncesNothing) {
  Connect();
  Score(900);
  service.EndVersion(game, "orlun_daily", 0);
  Refetch();
  Refetch();
  EXPECT_TRUE(resets.empty());
  EXPECT_TRUE(service.Moves().empty());
  EXPECT_FALSE(run.hof);
  EXPECT_EQ(manager->GetLastLeaderboardReward(Types::ORLUN_DAILY), 0);
}

// The score cut has several triggers: the reset itself, the paid-out reward and the end of the
// splash screen. Whichever comes first does the work, and the later ones must find it done, or the
// player would lose score twice.
TEST_F(OrlunVersionEndTest, AHallOfFamePodiumCutsTheScoreOnceAcrossItsTriggers) {
  run.hof = true;
  Connect();
  Score(900);
  service.EndVersion(game, "orlun_hof", 10);
  Refetch();
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(run.resets, 1);
  EventBus::Instance().Publish(
      LeaderboardChannel::PayedOutLeaderboardRewards(CurrencyName::Magic, 10, CurrencyUpdateSource::LeaderboardReward, 1));
  EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(1.0f));
  EXPECT_EQ(run.resets, 1);
}

TEST_F(OrlunVersionEndTest, AFailedMoveStaysPendingAndIsResentAtTheNextConnection) {
  Connect();
  Score(900);
  service.EndVersion(game, "orlun_daily", 5);
  service.FailMoves(1);
  manager->FetchRankDataFromServerWithoutScore(manager->CurrentType());
  // Refetch() would count the failed attempt in Moves() and expect another group fetch after it,
  // so this wait looks only at the move itself.
  ASSERT_TRUE(PumpUntil([&] { return service.Moves().size() == 1 && !manager->alreadyMovingUserToNewLdb && Idle(); }));
  // The local flag is set before the service has confirmed the move. The pending key bridges that
  // gap until a resend succeeds.
  EXPECT_TRUE(run.hof);
  EXPECT_TRUE(QFPlayerPrefs::HasKey(OrlunLeaderboardManager::kPendingMoveKey));
  // Thirty seconds is too short to trigger a refetch by age, so it is the pending move alone that
  // needs this resume.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(30));
  ASSERT_TRUE(PumpUntil([&] { return service.Moves().size() == 2 && !manager->alreadyMovingUserToNewLdb && Idle(); }));
  EXPECT_FALSE(QFPlayerPrefs::HasKey(OrlunLeaderboardManager::kPendingMoveKey));
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  Score(1000);
  EXPECT_EQ(service.Points(game, "orlun_hof", "doc-42"), 1000);
}

// The limit is exclusive: 900 seconds away changes nothing, 901 brings a group fetch of two
// requests.
TEST_F(OrlunVersionEndTest, ResumedAfterMoreThan900SecondsRefetchesTheGroup) {
  Connect();
  const std::size_t before = service.RanksRequests();
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(900));
  // Absence can't be waited for, so a few pump steps give an unwanted request the chance to
  // appear.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(service.RanksRequests(), before);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(901));
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() == before + 2 && Idle(); }));
}

// The hall of fame refetches when its countdown runs out; a daily board waits for its modal's.
TEST_F(OrlunVersionEndTest, TheResetCountdownRefetchesTheHallOfFameWhenItReachesZero) {
  run.hof = true;
  Connect();
  // Both boards of the hall of fame group are ended, with zero rewards so that no announcement
  // mixes in.
  service.EndVersion(game, "orlun_hof", 0, 2);
  service.EndVersion(game, "orlun_event_hof", 0, 2);
  Refetch();
  const std::size_t before = service.RanksRequests();
  // Nothing is published before this wait; the manager's own countdown has to start the fetch.
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() >= before + 2 && Idle(); }));
  EXPECT_TRUE(resets.empty());
  run.hof = false;
  EventBus::Instance().Publish(LeaderboardChannel::LeaderboardCountdownReachZero(false));
  EventBus::Instance().Publish(LeaderboardChannel::LeaderboardCountdownReachZero(true));
  // Only the modal's countdown refetches the daily board: the test asks for a refetch, not for how
  // many requests a busy machine needs to finish it.
  const std::size_t daily = service.RanksRequests();
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() > daily && Idle(); }));
}

// The same with a live event running, its module and the reward table.
class OrlunEventEndTest : public OrlunVersionEndTest {
 protected:
  OrlunEventEndTest() {
    // The base fixture is complete at this point, so the manager exists and can be given its
    // modules before any test connects.
    manager->dashboardEventModule = &eventsModule;
    manager->orlRewardsQFModule = &rewards;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  }
  ~OrlunEventEndTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
  }
  void Run(const char* bundle, bool separate) {
    events.active = true;
    events.bundle.functionalityBundle = bundle;
    events.bundle.separateLeaderboard = separate;
  }
  // The player ends a daily version below `above` others, during a make-your-fame event.
  std::size_t MovesAtRankBelow(int above) {
    Run("make_your_fame", false);
    service.Seed(game, "orlun_daily", above);
    Connect();
    service.EndVersion(game, "orlun_daily", 1);
    Refetch();
    EXPECT_EQ(resets.size(), 1u);
    return service.Moves().size();
  }
  Events events;
  DashboardEventsManagerQFModule eventsModule;
  OrlunLeaderboardRewardsQFModule rewards;
};

// During this event promotion reaches down to rank 5 instead of stopping at the winner; the next
// test holds the other side of the limit.
TEST_F(OrlunEventEndTest, MakeYourFamePromotesTheTopFive) {
  EXPECT_EQ(MovesAtRankBelow(4), 1u);
  EXPECT_EQ(resets[0].playerRank, 5);
}

TEST_F(OrlunEventEndTest, MakeYourFameLeavesTheSixthWhereItIs) {
  EXPECT_EQ(MovesAtRankBelow(5), 0u);
  EXPECT_FALSE(run.hof);
}

TEST_F(OrlunEventEndTest, MultiboostAddsItsMultiplierToTheReward) {
  Run("multiboost", false);
  // Fourteen others put the user at rank 15, inside the band up to 20, hence the multiplier 10.
  service.Seed(game, "orlun_daily", 14);
  Connect();
  service.EndVersion(game, "orlun_daily", 1);
  Refetch();
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].playerRank, 15);
  EXPECT_EQ(resets[0].secondaryReward, 10);
  EXPECT_EQ(resets[0].secondaryRewardType, "multiplier");
  EXPECT_EQ(manager->GetLastLeaderboardSecondaryReward(Types::ORLUN_DAILY), 10);
}

// Each kind in the group keeps its own record of the finished version, so one announcement must
// not swallow the other. The second refetch shows that neither is repeated.
TEST_F(OrlunEventEndTest, AGroupWithBothKindsRewardedAnnouncesEachOnce) {
  Run("some_event", true);
  service.Seed(game, "orlun_daily", 1);
  service.Seed(game, "orlun_event_daily", 1);
  Connect();
  service.EndVersion(game, "orlun_daily", 2);
  service.EndVersion(game, "orlun_event_daily", 3);
  Refetch();
  Refetch();
  ASSERT_EQ(resets.size(), 2u);
  // The order of the two replies is not fixed, so the check asks only that exactly one of them
  // carries the daily reward.
  EXPECT_NE(resets[0].reward == 2, resets[1].reward == 2);
  // Rank 2 earns a reward on both boards but no promotion under an ordinary event.
  EXPECT_TRUE(service.Moves().empty());
}

}  // namespace
}  // namespace Quenfold
