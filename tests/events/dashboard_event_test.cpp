/*
 * Checks a dashboard event from server JSON to its stored form, mostly through tables of cases.
 * The reader tests turn JSON into records and confirm that bad input yields none. The status,
 * eligibility and supply tests question a record directly, with made-up times and players. The bus
 * tests listen on the shared event bus and move a simulated clock, so the order of announcements
 * and ticks matters there.
 */
#include "events/dashboard_event.h"
#include "events/manager/dashboard_event_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "events/dashboard_events_channel.h"
#include "orlun/orlun_leaderboard_run.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Status = DashboardEvent::Status;
constexpr std::int64_t kStart = 1'700'100'000;
constexpr std::int64_t kEnd = kStart + 48 * 3600;

// Sets the fields directly, so the window tests do not depend on the reader. Pre hours count back
// from kStart and post hours on from kEnd; both lie outside the 48 active hours.
DashboardEvent Windowed(int preHours, int postHours) {
  DashboardEvent event;
  event.functionalityBundle = "win_streak";
  event.startDateTime = kStart;
  event.endDateTime = kEnd;
  event.preEventDurationInHours = preHours;
  event.postEventDurationInHours = postHours;
  return event;
}

// The start second belongs to Active, but the end second already belongs to the next status. The
// post window is closed at both ends: with 24 hours, kEnd + 86400 is still PostEvent.
TEST(DashboardEventStatusTest, WindowsFollowTheBoundsOfEachWindow) {
  struct Case {
    const char* name;
    int pre, post;
    std::int64_t t;
    Status status;
    // Zero or negative once no change lies ahead. A finished event counts from endDateTime, not
    // from the end of its post window: at kEnd + 86401 with 24 post hours the answer is -86401,
    // not -1.
    std::int64_t untilNext;
  };
  const Case cases[] = {
      {"no windows, a second before the start", 0, 0, kStart - 1, Status::Inactive, 1},
      {"no windows, at the start", 0, 0, kStart, Status::Active, kEnd - kStart},
      {"no windows, at the end", 0, 0, kEnd, Status::Finished, 0},
      {"no windows, long after", 0, 0, kEnd + 50, Status::Finished, -50},
      {"pre 24, a second before it", 24, 0, kStart - 86400 - 1, Status::Inactive, 1},
      {"pre 24, at its start", 24, 0, kStart - 86400, Status::PreEvent, 86400},
      {"pre 24, a second before the start", 24, 0, kStart - 1, Status::PreEvent, 1},
      {"post 24, at the end", 0, 24, kEnd, Status::PostEvent, 86400},
      {"post 24, at its last second (included)", 0, 24, kEnd + 86400, Status::PostEvent, 0},
      {"post 24, a second later", 0, 24, kEnd + 86401, Status::Finished, kEnd - (kEnd + 86401)},
      {"post 24, while Active", 0, 24, kEnd - 10, Status::Active, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh event for each row keeps a cached status from reaching the next one.
    DashboardEvent event = Windowed(c.pre, c.post);
    EXPECT_EQ(event.GetCurrentStatus(c.t), c.status);
    EXPECT_EQ(event.GetSecondsUntilNextChange(c.t), c.untilNext);
    EXPECT_EQ(event.IsInPreDuration(c.t), c.status == Status::PreEvent);
    EXPECT_EQ(event.IsInPostDuration(c.t), c.status == Status::PostEvent);
    EXPECT_EQ(event.IsActive(c.t), c.status == Status::Active);
    EXPECT_EQ(event.IsInactive(c.t), c.status == Status::Inactive);
  }
  EXPECT_EQ(Windowed(0, 24).GetExpirationDate(), kEnd + 86400);
}

// Changing a field does not clear the cached status, so code that edits the dates gets the old
// answer until another second is asked for.
TEST(DashboardEventStatusTest, OnlyTheLastTimestampAskedIsCached) {
  DashboardEvent event = Windowed(0, 0);
  const std::int64_t t1 = kStart + 10, t2 = kStart + 20;
  EXPECT_EQ(event.GetCurrentStatus(t1), Status::Active);
  event.startDateTime = kStart + 15;  // t1 now lies before the start
  EXPECT_EQ(event.GetCurrentStatus(t1), Status::Active) << "the same second is answered from the cache";
  // Asking for t2 replaces the cached entry. The next query for t1, kStart + 10, then sees the new
  // start five seconds ahead of it.
  EXPECT_EQ(event.GetCurrentStatus(t2), Status::Active);
  EXPECT_EQ(event.GetCurrentStatus(t1), Status::Inactive) << "asked again after t2, t1 is recomputed";
}

// Nests options under their own key, while extra goes beside name and slug and overwrites a key
// already there. A row that passes {} hands over a null Json, which has nothing to iterate, so
// nothing is merged.
Json Entry(Json options, Json extra = Json::object()) {
  Json entry = {{"name", "Win Streak"}, {"slug", "win_streak_1"}, {"active", true}, {"options", std::move(options)}};
  for (auto it = extra.begin(); it != extra.end(); ++it) entry[it.key()] = it.value();
  return entry;
}

// Unknown texts, wrong letter case and numbers too big for their field reject the entry instead of
// falling back to a default, and a rejected entry leaves the pointer null.
TEST(DashboardEventReaderTest, EntriesBecomeRecordsOrRejectThemselves) {
  struct Case {
    const char* name;
    Json options;
    Json extra;
    bool reads;
    PayingStatus paying = PayingStatus::nonPayer;
    bool above = true;
    DashboardEvent::EligibleLeaderboard leaderboard = DashboardEvent::EligibleLeaderboard::All;
  };
  // The trailing plus sets abovePayingStatus: "regular+" means regular and higher, "regular" that
  // class alone. An empty text reads like a missing option, unlike the unknown "gold".
  const Case cases[] = {
      {"regular with +", {{"eligible_payer_status", "regular+"}}, {}, true, PayingStatus::regular, true},
      {"regular alone", {{"eligible_payer_status", "regular"}}, {}, true, PayingStatus::regular, false},
      {"empty paying text", {{"eligible_payer_status", ""}}, {}, true, PayingStatus::nonPayer, true},
      {"unknown paying text", {{"eligible_payer_status", "gold"}}, {}, false},
      {"HoF", {{"eligible_leaderboard", "HoF"}}, {}, true, PayingStatus::nonPayer, true,
       DashboardEvent::EligibleLeaderboard::HOF},
      {"leaderboard", {{"eligible_leaderboard", "leaderboard"}}, {}, true, PayingStatus::nonPayer, true,
       DashboardEvent::EligibleLeaderboard::Daily},
      {"hof in lower case", {{"eligible_leaderboard", "hof"}}, {}, false},
      {"unknown platform", {{"eligible_platforms", {"android", "tv"}}}, {}, false},
      {"a start beyond the clock", {{"start_datetime", 1e300}}, {}, false},
      {"hours beyond an int", {{"duration", 99999999999}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DashboardEvent> event;
    EXPECT_EQ(DashboardEventReader::TryParse(Entry(c.options, c.extra), event), c.reads);
    EXPECT_EQ(event != nullptr, c.reads);
    if (!event) continue;
    EXPECT_EQ(event->eligiblePayingStatus, c.paying);
    EXPECT_EQ(event->abovePayingStatus, c.above);
    EXPECT_EQ(event->eligibleLeaderboard, c.leaderboard);
  }
}

TEST(DashboardEventReaderTest, SupplyChallengeAndPlatformsAreReadAsTheServerMeansThem) {
  std::unique_ptr<DashboardEvent> event;
  // The counter goes in through extra, beside the options. With start 0 and no end the supply
  // stands at 7 and aims at 0, so the entry parses but the later supply check throws.
  ASSERT_TRUE(DashboardEventReader::TryParse(
      Entry({{"limited_items_start", 0}, {"eligible_platforms", {"android", "ios", "editor", "canvas"}},
             {"challenge_label", true}},
            {{"limited_items_counter", 7}}),
      event));
  EXPECT_TRUE(event->limitedItems);
  EXPECT_EQ(event->currentLimitedItems, 7);
  EXPECT_EQ(event->endingLimitedItems, 0) << "a counter without an end targets 0";
  EXPECT_THROW(event->CheckCurrentLimitedSupply(), MalformedEventException) << "start 0 equals the target 0";
  EXPECT_TRUE(event->isChallenge && event->titleLabel);
  EXPECT_EQ(event->challengeType, DashboardEvent::ChallengeType::Collective) << "no challenge_type";
  EXPECT_EQ(*event->eligiblePlatforms, (std::vector<std::int32_t>{11, 8, 0, 17}));

  // Reusing the pointer also shows that nothing of the first record survives the second parse.
  // Without challenge_label, challenge_type has no effect.
  ASSERT_TRUE(DashboardEventReader::TryParse(Entry({{"challenge_type", true}}), event));
  EXPECT_FALSE(event->isChallenge || event->limitedItems || event->eligiblePlatforms.has_value());
  EXPECT_EQ(event->challengeType, DashboardEvent::ChallengeType::Individual) << "a non-challenge stays Individual";
  EXPECT_FALSE(event->IsPlatformValid(11)) << "an event without platforms runs nowhere";
}

TEST(DashboardEventReaderTest, OneBadEntryRejectsTheWholeList) {
  std::vector<std::unique_ptr<DashboardEvent>> list;
  const Json good = Entry({{"functionality_bundle", "win_streak"}});
  const Json bad = Entry({{"eligible_leaderboard", "weekly"}});
  EXPECT_TRUE(DashboardEventReader::TryParse(Json{{"data", {good, good}}}.dump(), list));
  EXPECT_EQ(list.size(), 2u);
  // On the first round the list still holds the two records accepted above, so this proves that a
  // failed parse empties it.
  for (const std::string& text : {Json{{"data", {good, bad}}}.dump(), std::string("{}"), std::string("not json"),
                                  Json{{"data", 5}}.dump()}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DashboardEventReader::TryParse(text, list));
    EXPECT_TRUE(list.empty());
  }
}

// A run whose only state is whether the player is in the hall of fame; the score is fixed and the
// reset does nothing.
class HallOfFame : public IOrlunLeaderboardRun {
 public:
  explicit HallOfFame(bool in) : in_(in) {}
  std::int64_t LeaderboardScore() override { return 0; }
  bool InHallOfFame() override { return in_; }
  void SetInHallOfFame(bool value) override { in_ = value; }
  void ResetForHallOfFame() override {}

 private:
  bool in_;
};

TEST(DashboardEventEligibilityTest, PayingClassLeaderboardAndPlatform) {
  using LB = DashboardEvent::EligibleLeaderboard;
  struct Case {
    const char* name;
    PayingStatus eligible;
    bool above;
    PayingStatus player;
    bool valid;
  };
  const Case paying[] = {
      {"regular+ admits regular", PayingStatus::regular, true, PayingStatus::regular, true},
      {"regular+ admits whale", PayingStatus::regular, true, PayingStatus::whale, true},
      {"regular+ refuses a non-payer", PayingStatus::regular, true, PayingStatus::nonPayer, false},
      {"regular alone refuses a whale", PayingStatus::regular, false, PayingStatus::whale, false},
      {"dolphin alone admits a dolphin", PayingStatus::dolphin, false, PayingStatus::dolphin, true},
  };
  for (const Case& c : paying) {
    SCOPED_TRACE(c.name);
    DashboardEvent event;
    event.eligiblePayingStatus = c.eligible;
    event.abovePayingStatus = c.above;
    EXPECT_EQ(event.IsPayingStatusValid(c.player), c.valid);
  }
  HallOfFame in(true), out(false);
  DashboardEvent event;
  // Daily and HOF are opposites and All takes both: inside the hall only Daily refuses, outside it
  // only HOF does. A null run passes for each kind.
  for (LB kind : {LB::All, LB::Daily, LB::HOF}) {
    event.eligibleLeaderboard = kind;
    EXPECT_TRUE(event.IsLeaderboardValid(static_cast<IOrlunLeaderboardRun*>(nullptr))) << "no storage known";
    EXPECT_EQ(event.IsLeaderboardValid(&in), kind != LB::Daily);
    EXPECT_EQ(event.IsLeaderboardValid(&out), kind != LB::HOF);
    EXPECT_EQ(event.IsLeaderboardValid(LeaderboardTypes::Types::ORLUN_HOF), kind != LB::Daily);
  }
  // An empty list admits no platform, just like a missing one. Platform 0 is an ordinary entry,
  // the editor, and not a wildcard.
  event.eligiblePlatforms = std::vector<std::int32_t>{};
  EXPECT_FALSE(event.IsPlatformValid(0)) << "an empty list";
  event.eligiblePlatforms = std::vector<std::int32_t>{11};
  EXPECT_TRUE(event.IsPlatformValid(11));
  EXPECT_FALSE(event.IsPlatformValid(8));
}

// Start and target give the direction: 100 to 0 is reached at 0 but not at 1, and 0 to 100 at 100
// but not at 99. Equal values give none, so they raise.
TEST(DashboardEventSupplyTest, ReachedCountsTowardTheTargetEitherWay) {
  DashboardEvent event;
  event.name = "Sale";
  event.SetLimitedItems_DebugOnly(100, 0);
  EXPECT_FALSE(event.UpdateCurrentLimitedSupply(1));
  EXPECT_TRUE(event.UpdateCurrentLimitedSupply(0));
  event.SetLimitedItems_DebugOnly(0, 100);
  EXPECT_FALSE(event.UpdateCurrentLimitedSupply(99));
  EXPECT_TRUE(event.UpdateCurrentLimitedSupply(100));
  event.SetLimitedItems_DebugOnly(5, 5);
  try {
    event.UpdateCurrentLimitedSupply(5);
    ADD_FAILURE() << "a supply whose start equals its target must raise";
  } catch (const MalformedEventException& error) {
    EXPECT_STREQ(error.what(), "Sale : malformed event, \"Start quantity\" is equal to \"End quantity\"!");
  }
}

class DashboardEventBusTest : public CoreTest {
 protected:
  DashboardEventBusTest() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<DashboardEventsChannel::SaveEventsOnStorage>(this, [this](auto&) { heard.push_back("save"); });
    bus.AddListener<DashboardEventsChannel::DashboardEventSeen>(this, [this](auto&) { heard.push_back("seen"); });
    bus.AddListener<DashboardEventsChannel::DashboardEventTryShowLabel>(this, [this](auto&) { heard.push_back("label"); });
    bus.AddListener<DashboardEventsChannel::EventStatusChanged>(
        this, [this](DashboardEventsChannel::EventStatusChanged& e) { changes.push_back(e.dashboardEvent); });
  }
  // The listeners capture this and write to its vectors, so they have to leave the bus before the
  // fixture is destroyed.
  ~DashboardEventBusTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Server time and the frames move together, a second a frame.
  void Seconds(int seconds) {
    // The clock moves before the tick, so code run in that frame reads the new second. Single
    // steps land exactly on each boundary, where one long tick could overshoot it.
    for (int i = 0; i < seconds; ++i) {
      SetUnixTime(now += 1);
      engine().Tick(1.0f);
    }
  }

  std::int64_t now = kDefaultUnixTime;
  std::vector<std::string> heard;
  std::vector<const DashboardEvent*> changes;
};

// The seen setters act only on a change from false to true. The save comes before the seen
// announcement, and of the three flags only the active one also asks for the label.
TEST_F(DashboardEventBusTest, FlagSettersAnnounceOnlyAFirstTrue) {
  DashboardEvent event = Windowed(24, 24);
  event.SetUserHasSeenActive(false);
  EXPECT_TRUE(heard.empty());
  event.SetUserHasSeenActive(true);
  event.SetUserHasSeenActive(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"save", "seen", "label"}));
  heard.clear();
  event.SetUserHasSeenPreEvent(true);
  event.SetUserHasSeenPostEvent(true);
  event.SetUserHasSeenComplete(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"save", "seen", "save", "seen", "save", "seen"}));
  heard.clear();
  event.IncreaseSessionCount();
  event.IncreaseSessionCount();
  EXPECT_EQ(event.sessionCountDuringActivePeriod, 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"save", "save"}));
  heard.clear();
  // The second argument decides whether completion counts at all; the two calls together cause one
  // save.
  event.SetEventComplete(true, false);
  EXPECT_FALSE(event.eventCompletedByUser) << "an event without a goal";
  event.SetEventComplete(true, true);
  EXPECT_TRUE(event.eventCompletedByUser);
  EXPECT_EQ(heard, (std::vector<std::string>{"save"}));
}

// Three boundaries lie ahead: the start after 5 seconds, the end after 10, and the end of the
// one-hour post window after 3610.
TEST_F(DashboardEventBusTest, ATimerStartedTwiceCountsOnceToEachBoundary) {
  DashboardEvent event = Windowed(0, 1);
  event.startDateTime = now + 5;
  event.endDateTime = now + 10;
  int callbacks = 0;
  // Each callback starts the following countdown, so one start walks through the boundaries. The
  // type is spelled out because a lambda held in an auto variable could not name itself.
  std::function<void()> next = [&] {
    ++callbacks;
    event.StartTimer(now, next);
  };
  event.StartTimer(now, next);
  // Two live countdowns would announce the first boundary twice, and the count of 1 below would
  // fail.
  event.StartTimer(now, next);
  Seconds(5);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(event.GetCurrentStatus(now), Status::Active);
  ASSERT_NE(event.countdown, nullptr) << "the next countdown runs when the change is announced";
  Seconds(5);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(event.GetCurrentStatus(now), Status::PostEvent);
  Seconds(3600);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(callbacks, 3);
  // The last second of the post window still belongs to it, so the third change is announced
  // before the status turns Finished one second later.
  Seconds(1);
  EXPECT_EQ(event.GetCurrentStatus(now), Status::Finished);
  EXPECT_EQ(event.countdown, nullptr);
  event.StartTimer(now, next);
  EXPECT_EQ(event.countdown, nullptr) << "a finished event counts no more";
}

TEST(DashboardEventFileTest, TheFileFormKeepsEveryFieldButTheCountdownAndCache) {
  DashboardEvent event = Windowed(24, 24);
  event.name = "Sale";
  event.slug = "sale_1";
  event.eligiblePayingStatus = PayingStatus::dolphin;
  event.eligibleLeaderboard = DashboardEvent::EligibleLeaderboard::HOF;
  event.challengeType = DashboardEvent::ChallengeType::Collective;
  event.eligiblePlatforms = std::vector<std::int32_t>{11, 8};
  event.activeSeen = event.eventCompletedByUser = true;
  event.sessionCountDuringActivePeriod = 3;
  event.SetLimitedItems_DebugOnly(10, 0);
  // Fills the cache before saving, so that the empty cache of the record read back means
  // something.
  event.GetCurrentStatus(kStart);
  const Json stored = event;
  // Guards the set of stored fields: adding one to the file form changes this count.
  EXPECT_EQ(stored.size(), 37u);
  // Enumerations are stored as numbers, so renumbering them would change what existing files mean.
  EXPECT_EQ(stored.at("eligiblePayingStatus"), 3);
  EXPECT_EQ(stored.at("eligiblePlatforms"), Json::array({11, 8}));
  DashboardEvent back = stored.get<DashboardEvent>();
  EXPECT_EQ(Json(back), stored);
  EXPECT_FALSE(back.statusCache.has_value());

  Json damaged = stored;
  damaged["eligibleLeaderboard"] = 7;
  EXPECT_THROW(damaged.get<DashboardEvent>(), std::exception) << "an enumeration out of range is damage";
}

}  // namespace
}  // namespace Quenfold
