/*
 * Runs the server-backed events manager against a scripted events service on a test clock, and
 * compares the list in memory, the list on file and the recorded requests, announcements, document
 * writes and payments. A test usually sets the service's events, calls Make() to build the
 * manager, Announce() to make the services known and Settle() to let the first request finish.
 * From there Refresh(), Advance(), JumpTo() and bus events drive it. Make() and Announce() are
 * separate steps because several tests look at the manager in the time between them.
 */
#include "events/manager/server_dashboard_events_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "core/modules/qf_module_channel.h"
#include "events/events_manager_fixture.h"
#include "round/game_channel.h"
#include "support/fake_end_game_result.h"

namespace Quenfold::EventsTest {
namespace {

using Fault = qftest::EventsService::Fault;
using Status = DashboardEvent::Status;
using Strings = std::vector<std::string>;

// A successful reply opens a ten-second window in which an unforced refresh sends nothing and just
// raises the announcement. Here two such refreshes leave the request count at 1 and add 2
// announcements, a forced one takes the count to 2, and an unforced one after the window takes it
// to 3.
TEST_F(EventsManagerTest, RequestsWithinTenSecondsOfASuccessOnlyAnnounceTheList) {
  service.SetEvents({Running("win_streak_1", "win_streak")});
  Make();
  EXPECT_EQ(service.GetEventsRequests(), 0u) << "nothing is asked before the services are known";
  Announce();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(service.GetEventsRequests(), 1u);
  EXPECT_EQ(Slugs(), Strings{"win_streak_1"});
  EXPECT_EQ(splashReleased, 1) << "the first reply releases the splash";
  // The baseline is taken after the first reply, so the announcements made while starting up do
  // not count towards the two expected below.
  const int before = announced;
  ASSERT_TRUE(Refresh(false));
  ASSERT_TRUE(Refresh(false));
  EXPECT_EQ(service.GetEventsRequests(), 1u);
  EXPECT_EQ(announced, before + 2);
  ASSERT_TRUE(Refresh(true));
  EXPECT_EQ(service.GetEventsRequests(), 2u) << "a forced request is sent";
  // Eleven seconds lie beyond the window whether it is counted from the first reply or from the
  // forced one.
  Advance(11);
  ASSERT_TRUE(Refresh(false));
  EXPECT_EQ(service.GetEventsRequests(), 3u) << "the window has passed";
  // By now the clock has also passed the six seconds after which a splash without a reply is
  // released, so a timer left running after the first reply would show up here as a second
  // release.
  Advance(6);
  EXPECT_EQ(splashReleased, 1) << "the splash is released once";
  EXPECT_TRUE(service.Server().Problems().empty());
}

// In the game the user manager comes after the events module has made its manager.
TEST_F(EventsManagerTest, AUserManagerMadeAfterTheEventsManagerIsFoundWhenTheServicesCome) {
  service.SetEvents({Running("win_streak_1", "win_streak")});
  // The instance is cleared before Make() and set before Announce(). A manager that looked up its
  // user manager just once, while being made, would hold null here and send no request.
  UserManager::SetInstance(nullptr);
  Make();
  UserManager::SetInstance(&users);
  Announce();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.GetEventsRequests(), 1u);
  EXPECT_EQ(Slugs(), Strings{"win_streak_1"});
}

// The cached list has to survive a failed request, and the retry has to come by itself: after
// Make() and Announce() the test publishes nothing more and just moves the clock.
TEST_F(EventsManagerTest, AFailureAnnouncesTheCachedListAndRetriesThreeMinutesLater) {
  {
    // The cache is written through a store of its own, which is gone by the end of this block.
    // WaitForWrites() has to come before Make(), since the manager reads the file while it is made
    // and would otherwise race the write.
    DashboardEventList cached;
    auto event = std::make_unique<DashboardEvent>();
    event->slug = "cached_1";
    event->functionalityBundle = "win_streak";
    cached.list.push_back(std::move(event));
    auto store = DashboardEventsStorage::Create<DashboardEventsStorage>();
    store->SaveDashboardEventsOnStorage(cached);
    store->WaitForWrites();
  }
  service.SetEvents({Running("win_streak_1", "win_streak")});
  // A scripted fault is spent on one request. The first gets the 500, and the retry gets the
  // events set above.
  service.ScriptFault(Fault::Status500);
  Make();
  EXPECT_EQ(Slugs(), Strings{"cached_1"}) << "the game knows its events before the first reply";
  Announce();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Slugs(), Strings{"cached_1"});
  EXPECT_GE(announced, 1);
  EXPECT_EQ(splashReleased, 1) << "the failure's callback releases the splash";
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "DashboardEvents request failed 500"));
  // The two steps close in on the retry at 180 seconds: after 179 the count is still 1, and after
  // 181 the second request is out.
  Advance(179);
  EXPECT_EQ(service.GetEventsRequests(), 1u);
  Advance(2);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.GetEventsRequests(), 2u);
  EXPECT_EQ(Slugs(), Strings{"win_streak_1"});
}

// Four kinds of reply are told apart: one with a bad entry, one without a body, one with a changed
// list and one with a valid but empty list. Of these the last is the one that clears the list and
// the file.
TEST_F(EventsManagerTest, ABadReplyKeepsTheListAndAnEmptyOneEmptiesListAndFile) {
  auto first = Running("win_streak_1", "win_streak");
  service.SetEvents({first, Running("sale_1", "special_sale")});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  // This flag is set on the event in memory and not by the service, so finding it after a later
  // reply shows that the manager carried it over to the new list.
  manager->allDashboardEvents.list[0]->SetUserHasSeenActive(true);
  EXPECT_EQ(StoredSlugs(), (Strings{"win_streak_1", "sale_1"}));

  // The bad reply is rejected as a whole but still announced, so listeners get an answer with the
  // list they already had.
  service.ScriptFault(Fault::MalformedEntry);
  int before = announced;
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Slugs(), (Strings{"win_streak_1", "sale_1"})) << "one bad entry rejects the reply";
  EXPECT_EQ(announced, before + 1);

  // The count is taken again because the rejected reply before it has added one. Unlike that
  // reply, one with no body leaves the announcement count as it was.
  service.ScriptFault(Fault::EmptyBody);
  before = announced;
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(announced, before) << "an empty reply announces nothing";

  // The first slug is sent again and the second is new, so one reply shows both sides of the
  // merge: win_streak_1 keeps activeSeen, while sale_2 starts with it unset.
  service.SetEvents({first, Running("sale_2", "special_sale")});
  ASSERT_TRUE(Refresh());
  ASSERT_EQ(Slugs(), (Strings{"win_streak_1", "sale_2"}));
  EXPECT_TRUE(manager->allDashboardEvents.list[0]->activeSeen) << "a kept slug keeps its flags";
  EXPECT_FALSE(manager->allDashboardEvents.list[1]->activeSeen);

  // An empty list is a valid answer, unlike the empty body above, and it has to reach the file as
  // well. If it did not, the next start would bring the old events back from the cache.
  service.SetEvents({});
  ASSERT_TRUE(Refresh());
  EXPECT_TRUE(Slugs().empty());
  EXPECT_TRUE(StoredSlugs().empty());
}

TEST_F(EventsManagerTest, WithoutAReplyTheSplashIsReleasedAfterSixSeconds) {
  Make();  // the services never come: no request is sent
  // Five seconds and then one more pin the release to the sixth second, and the ten after that
  // show that it does not repeat.
  Advance(5);
  EXPECT_EQ(splashReleased, 0);
  Advance(1);
  EXPECT_EQ(splashReleased, 1);
  Advance(10);
  EXPECT_EQ(splashReleased, 1);
  EXPECT_EQ(service.GetEventsRequests(), 0u);
}

TEST_F(EventsManagerTest, ServicesMissingWhenTheModulesHaveLoadedHoldNoSplash) {
  Make();
  // The end of module loading is the point at which missing services count as absent. The splash
  // is released inside this call, without waiting for the six-second timer.
  EventBus::Instance().Publish(QFModuleChannel::ModulesLoadFinished());
  EXPECT_EQ(splashReleased, 1) << "no request can be sent, so none is waited for";
  Advance(10);
  EXPECT_EQ(splashReleased, 1);

  // With the services there, the splash waits for the reply.
  manager.reset();
  service.SetEvents({Running("streak", "win_streak")});
  Make();
  Announce();
  EventBus::Instance().Publish(QFModuleChannel::ModulesLoadFinished());
  // The fixture's count carries over from the first manager, so 1 here means that the second has
  // released nothing yet. Its reply then brings the count to 2.
  EXPECT_EQ(splashReleased, 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(splashReleased, 2);
}

TEST_F(EventsManagerTest, ARequestBeforeTheServicesAreKnownAnswersWithTheListKept) {
  Make();
  const int before = announced;
  // The answer comes within the Publish call itself: no step of the clock lies between it and the
  // check.
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventsDataFromServer(false));
  EXPECT_EQ(announced, before + 1) << "a view waiting for the list is not left waiting";
  EXPECT_EQ(service.GetEventsRequests(), 0u);
}

TEST_F(EventsManagerTest, AnIdentitySwitchOfflineEmptiesTheListButNotTheFile) {
  service.SetEvents({Running("win_streak_1", "win_streak"), Running("sale_1", "special_sale")});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  // The server is stopped before the identity changes, so no reply can refill the list and what is
  // seen is the effect of the switch alone.
  service.Server().Stop();
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(&dxl, nullptr, nullptr, true));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Slugs().empty());
  // The file still holds both slugs, so the emptied list was not saved over it. Compare the empty
  // server reply, which clears the two together.
  EXPECT_EQ(StoredSlugs(), (Strings{"win_streak_1", "sale_1"}));
}

// Two events in the server's order and what is active at the server time.
TEST_F(EventsManagerTest, TheActiveEventIsChosenInFivePasses) {
  // The defaults describe a running event with a supported bundle that is not completed, so a case
  // names just the fields in which it differs.
  struct Side {
    const char* bundle = "mighty_multiplier";
    Status status = Status::Active;
    bool completed = false;
    bool challenge = false;
    bool activeSeen = false;
    int progress = 0;
  };
  // Side a goes into the list before side b, which matters where the two rank equally.
  struct Case {
    const char* name;
    Side a, b;
    const char* active;  // "" for none
  };
  // Together the rows rank a completed running event over other running ones, a running event over
  // an announced one, a completed result over an announcement and an announcement over a plain
  // result. Ties go to list order. A challenge's results count only if the player has seen it
  // active or has progress in it, and the rows that set b to Finished leave a without a rival, so
  // that this rule decides alone.
  const Case cases[] = {
      {"a running event beats an announced one", {.status = Status::PreEvent}, {}, "b"},
      {"a completed running event beats another", {}, {.completed = true}, "b"},
      {"the server's order among equals", {}, {}, "a"},
      {"an announced event beats one showing results", {.status = Status::PostEvent}, {.status = Status::PreEvent}, "b"},
      {"a completed result beats an announcement", {.status = Status::PreEvent}, {.status = Status::PostEvent, .completed = true}, "b"},
      {"an unseen challenge's results are not shown", {.status = Status::PostEvent, .challenge = true}, {}, "b"},
      {"nor alone", {.status = Status::PostEvent, .challenge = true}, {.status = Status::Finished}, ""},
      {"a seen challenge's results are", {.status = Status::PostEvent, .challenge = true, .activeSeen = true},
       {.status = Status::Finished}, "a"},
      {"and those of a player with progress", {.status = Status::PostEvent, .challenge = true, .progress = 2},
       {.status = Status::Finished}, "a"},
      {"an unsupported bundle is never valid", {.bundle = "magic_discover"}, {.status = Status::PreEvent}, "b"},
      {"an inactive event is valid but not shown", {.status = Status::Inactive}, {.status = Status::Finished}, ""},
  };
  Make();
  manager->dxlManager = &dxl;  // without a request: the list is the test's own
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Progress and list are built anew for each case, so nothing seen or earned in one row can tip
    // the next.
    Json progress = Json::array();
    manager->allDashboardEvents.Clear();
    for (const auto& [side, slug] : {std::pair{c.a, "a"}, std::pair{c.b, "b"}}) {
      auto event = std::make_unique<DashboardEvent>();
      event->slug = slug;
      event->enabled = true;
      event->functionalityBundle = side.bundle;
      // The windows of 24 hours give the times below their meaning. A start one hour ahead lies
      // inside the announcement window and one two days ahead lies before it; an end 60 seconds
      // ago lies inside the results window and one two days ago lies past it.
      event->preEventDurationInHours = event->postEventDurationInHours = 24;
      event->startDateTime = now - 3600;
      event->endDateTime = now + 3600;
      if (side.status == Status::PreEvent) event->startDateTime = now + 3600, event->endDateTime = now + 7200;
      if (side.status == Status::Inactive) event->startDateTime = now + 2 * 86400, event->endDateTime = now + 3 * 86400;
      if (side.status == Status::PostEvent) event->endDateTime = now - 60;
      if (side.status == Status::Finished) event->endDateTime = now - 2 * 86400, event->startDateTime = now - 3 * 86400;
      event->hasEventCompleted = true;
      event->eventCompletedByUser = side.completed;
      event->isChallenge = side.challenge;
      event->activeSeen = side.activeSeen;
      event->eligiblePlatforms = std::vector<std::int32_t>{0, 8, 11, 17};
      event->abovePayingStatus = true;
      // A side without progress gets no entry at all, so the default cases test a player who is
      // missing from the array, not one listed with zero.
      if (side.progress > 0) progress.push_back(Json::object({{"event_slug", slug}, {"progress", side.progress}}));
      manager->allDashboardEvents.list.push_back(std::move(event));
    }
    auto document = Document(Json::object({{"dashboardEventsProgress", Json::object({{"events_array", progress}})}}));
    dxl.currentDocument = document.get();
    const DashboardEvent* active = manager->GetActiveEvent();
    EXPECT_EQ(active != nullptr ? active->slug : std::string(), c.active);
    // GetActiveEvent() reports the lack of an active event with null, but GetActiveEventStatus()
    // throws, so callers have to check the first before asking the second.
    if (active == nullptr) {
      EXPECT_THROW(manager->GetActiveEventStatus(), InvalidOperationException);
    }
    // The document belongs to this pass of the loop and dxl holds just a plain pointer to it, so
    // the pointer is cleared before the document goes.
    dxl.currentDocument = nullptr;
  }
  manager->allDashboardEvents.Clear();
}

// Three events go through their whole lives on the test clock, in large steps.
TEST_F(EventsManagerTest, EventsLiveTheirWholeLivesWithTheirRulesOnlyWhileActive) {
  constexpr std::int64_t kHour = 3600;
  const std::int64_t t0 = now;
  CountingRules::Counts streak, xpromo;
  // The factories are registered by bundle before Make(), so they are in place when the first
  // reply looks for rules. They write to counters on the test's stack, which lets the test follow
  // the rule objects after the manager has dropped them.
  ServerDashboardEventsManager::RegisterInternalManager(
      "win_streak", [&streak] { return std::make_unique<CountingRules>("win_streak", streak); });
  ServerDashboardEventsManager::RegisterInternalManager("xpromo_challenge_crv_orl", [&xpromo] {
    return std::make_unique<CountingRules>("xpromo_challenge_crv_orl", xpromo);
  });
  // An event whose bundle is not in this setting is never valid, so the challenge's bundle is
  // added. The old value is kept in front because the other two events depend on it.
  module.supported_events.OverwriteValue(module.supported_events.AsString() + ",xpromo_challenge_crv_orl");
  // The last two arguments are the start, counted from now, and the length. The streak runs from
  // t0 + 1h to t0 + 3h, and its one hour of announcement makes it PreEvent at t0 already. The sale
  // runs from 8h to 9h, which leaves room for the challenge between them.
  auto streakEvent = Running("streak", "win_streak", kHour, 2 * kHour);
  streakEvent.preHours = 1;
  auto sale = Running("sale", "special_sale", 8 * kHour, kHour);
  service.SetEvents({streakEvent, sale});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(StoredSlugs(), (Strings{"streak", "sale"}));
  EXPECT_EQ(manager->GetActiveEvent()->slug, "streak");
  EXPECT_EQ(manager->GetActiveEventStatus(), Status::PreEvent);
  EXPECT_EQ(streak.made, 0);

  JumpTo(t0 + kHour);
  EXPECT_EQ(changes, Strings{"streak:Active"});
  EXPECT_EQ(streak.made, 1) << "the rules come with the Active state";
  ASSERT_NE(manager->GetEventInternalManager("win_streak"), nullptr);
  ASSERT_NE(manager->allDashboardEvents.list[0]->countdown, nullptr) << "the next countdown runs";

  // The streak has no results window, so its end leads straight from Active to Finished and no
  // PostEvent entry appears.
  JumpTo(t0 + 3 * kHour);
  EXPECT_EQ(changes, (Strings{"streak:Active", "streak:Finished"}));
  EXPECT_EQ(streak.removed, 1);
  EXPECT_EQ(manager->GetEventInternalManager("win_streak"), nullptr);
  // Removal and freeing are separate: the rules are told and taken out of the lookup at once, but
  // the object is freed a step later.
  Step();
  EXPECT_EQ(streak.freed, 1);

  // A refresh adds a cross-promotion challenge; the file follows the list.
  auto challenge = Running("xpromo", "xpromo_challenge_crv_orl", 30, kHour);
  // The challenge starts 30 seconds from now, runs for an hour and shows results for another hour.
  // It is over well before the sale starts, so the order of the changes stays clear.
  challenge.postHours = 1;
  challenge.challenge = true;
  service.SetEvents({streakEvent, sale, challenge});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(StoredSlugs(), (Strings{"streak", "sale", "xpromo"}));
  // The jumps land ten seconds past each boundary, so the change has already happened by the time
  // it is checked.
  JumpTo(challenge.start + 10);
  EXPECT_EQ(changes.back(), "xpromo:Active");
  EXPECT_EQ(xpromo.made, 1);
  JumpTo(challenge.end + 10);
  EXPECT_EQ(changes.back(), "xpromo:PostEvent");
  EXPECT_EQ(manager->GetActiveEvent(), nullptr) << "an unseen challenge without progress shows no results";
  EXPECT_EQ(xpromo.removed, 1);
  // Seen while active, the challenge may now show its results, so its rules are wanted again. The
  // end of the Active state had removed the first object. The first call therefore makes a second
  // object with nothing to remove, and the second call removes that one and makes a third: made 3,
  // removed 2.
  manager->allDashboardEvents.list[2]->activeSeen = true;
  manager->UpdateSpecialEventManagers();
  manager->UpdateSpecialEventManagers();
  EXPECT_EQ(xpromo.made, 3) << "in the results window each run replaces the object";
  EXPECT_EQ(xpromo.removed, 2);

  // The results window closes one hour after the end, and the rules made for it go with the
  // Finished state.
  JumpTo(challenge.end + kHour + 10);
  EXPECT_EQ(changes.back(), "xpromo:Finished");
  EXPECT_EQ(manager->GetEventInternalManager("xpromo_challenge_crv_orl"), nullptr);
  JumpTo(sale.start);
  EXPECT_EQ(changes.back(), "sale:Active");
  JumpTo(sale.end + 10);
  // The full sequence also proves that no state was reported twice, although the refresh in
  // between delivered the finished streak again.
  EXPECT_EQ(changes, (Strings{"streak:Active", "streak:Finished", "xpromo:Active", "xpromo:PostEvent",
                              "xpromo:Finished", "sale:Active", "sale:Finished"}));
  // A finished event has no next state to wait for, so a countdown left on one would be a timer
  // without a purpose.
  for (const auto& event : manager->allDashboardEvents.list) EXPECT_EQ(event->countdown, nullptr) << event->slug;
}

// Rules that hear status changes too, subscribed after the events manager.
class ListeningRules : public DashboardEventInternalManagerBase {
 public:
  // The subscription is made in the constructor, and the manager makes its rules while it is
  // itself already listening. That is what puts this listener behind the manager's own in a
  // delivery.
  ListeningRules(CountingRules::Counts& counts, int& calls) : counts_(counts) {
    ++counts_.made;
    Listen<DashboardEventsChannel::EventStatusChanged>([&calls](auto&) { ++calls; });
  }
  ~ListeningRules() override { ++counts_.freed; }
  void AddListeners() override {}
  // The count is taken first, and then the base class has to run: it ends the subscription made
  // through Listen, without which the removed object would go on hearing status changes.
  void RemoveListeners() override {
    ++counts_.removed;
    DashboardEventInternalManagerBase::RemoveListeners();
  }
  std::string GetManagerEventBundle() override { return "win_streak"; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 0; }

 private:
  // A reference to the test's own counters, which therefore have to outlive the object: the
  // destructor still writes to them.
  CountingRules::Counts& counts_;
};

// The manager removes the rules from inside the delivery that the rules are also subscribed to.
// Freeing them there would leave the bus in the middle of a delivery with a destroyed listener, so
// they are unsubscribed at once and freed later.
TEST_F(EventsManagerTest, ARuleManagerRemovedDuringAStatusChangeHearsNoMoreOfItAndIsFreedAfter) {
  CountingRules::Counts counts;
  int calls = 0;
  ServerDashboardEventsManager::RegisterInternalManager(
      "win_streak", [&] { return std::make_unique<ListeningRules>(counts, calls); });
  // It started 60 seconds ago and lasts 120, so it is Active in the first reply and its rules
  // exist before the jump of 60 seconds ends it.
  service.SetEvents({Running("streak", "win_streak", -60, 120)});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(counts.made, 1);
  // Heard after the manager and the rules in the same delivery.
  int removedThen = -1, freedThen = -1;
  // This listener is added last, so it sees the state after the manager has acted but before the
  // delivery returns. The starting value of -1 tells a listener that never ran from one that
  // counted zero.
  EventBus::Instance().AddListener<DashboardEventsChannel::EventStatusChanged>(
      &counts, [&](auto&) { removedThen = counts.removed, freedThen = counts.freed; });
  JumpTo(now + 60);
  EXPECT_EQ(changes, Strings{"streak:Finished"});
  EXPECT_EQ(removedThen, 1);
  EXPECT_EQ(freedThen, 0) << "still alive while the delivery goes on";
  EXPECT_EQ(calls, 0) << "removed before its turn in the delivery";
  Step(2);
  EXPECT_EQ(counts.freed, 1);
  // The listener refers to locals of this test, so it has to be off the bus before they go out of
  // scope.
  EventBus::Instance().RemoveAllListeners(&counts);
}

// Rules told of a removal look at the events; at quit the services the events stand on may be
// gone, so the rules are only freed.
TEST_F(EventsManagerTest, AtQuitTheRulesAreFreedWithoutBeingToldTheirEventEnded) {
  CountingRules::Counts counts;
  ServerDashboardEventsManager::RegisterInternalManager(
      "win_streak", [&counts] { return std::make_unique<CountingRules>("win_streak", counts); });
  service.SetEvents({Running("streak", "win_streak")});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(counts.made, 1);
  // Destroying the manager frees the rules straight away, with no step in between as there is for
  // an event that ends while the game runs.
  manager.reset();
  EXPECT_EQ(counts.removed, 0);
  EXPECT_EQ(counts.freed, 1);
}

TEST_F(EventsManagerTest, AMalformedSupplyIsLoggedAndTheOtherEventsStillCount) {
  auto broken = Running("broken", "special_sale_limited");
  broken.counter = 5;
  // The supply starts and ends at 5, so it has no distance to cover, and the counter stands on the
  // end value. A plain comparison with the target would call this event completed.
  broken.supplyStart = broken.supplyEnd = 5;
  service.SetEvents({broken, Running("streak", "win_streak", -60, 600)});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(logs.Contains("malformed event"));
  EXPECT_FALSE(manager->allDashboardEvents.list[0]->eventCompletedByUser) << "a malformed supply is not reached";
  // Both events get their countdown, so the bad one, although first in the list, does not stop the
  // work on those after it.
  EXPECT_NE(manager->allDashboardEvents.list[0]->countdown, nullptr);
  EXPECT_NE(manager->allDashboardEvents.list[1]->countdown, nullptr);
}

TEST_F(EventsManagerTest, ACompletedGoalIsRecordedPaidOnceAndKeptInTheDocument) {
  auto streak = Running("win_streak_1", "win_streak");
  streak.hasCompleted = true;
  service.SetEvents({streak});
  // The document starts without any completed slug, so the completion below is news to it and has
  // to be written.
  auto document = Document(Json::object());
  dxl.currentDocument = document.get();
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  const int before = announced;
  // Flag, document write, payment and completion notice all happen within this call; the checks
  // follow without a step.
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("win_streak_1"), true));
  EXPECT_TRUE(manager->allDashboardEvents.list[0]->eventCompletedByUser);
  EXPECT_EQ(CompletedSlugWrites(), Strings{"win_streak_1"});
  EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 1}}));
  EXPECT_EQ(completed, Strings{"win_streak_1"});
  EXPECT_EQ(announced, before) << "a paid completion is not a list refresh";

  // A later refresh pays nothing again, and the document that now lists it is not written.
  auto listed = Document(Completed("win_streak_1"));
  // The service still sends the event, and now both the manager and the document know it is
  // complete. Every count staying at 1 shows that a refresh does not treat a known completion as a
  // new one.
  dxl.currentDocument = listed.get();
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_EQ(CompletedSlugWrites().size(), 1u);

  // A completion can be taken back the same way: the flag is cleared at once and the change is
  // sent to the document.
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("win_streak_1"), false));
  EXPECT_FALSE(manager->allDashboardEvents.list[0]->eventCompletedByUser);
  EXPECT_EQ(CompletedSlugWrites().back(), "");
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("no_such_slug"), true));
  EXPECT_TRUE(logs.Contains("SetEventAsComplete could not find event with slug: no_such_slug"));
}

// A completion can be known to the document, to the stored list or to the supply counter.
// Whichever side knows it, the event ends up completed, and a write goes out only where the
// document lacks a completion it should hold.
TEST_F(EventsManagerTest, ReconciliationBringsACompletionKnownOnEitherSideToBoth) {
  struct Case {
    const char* name;
    const char* bundle;
    bool inDocument, onDevice, supplyReached;
    bool completed;
    std::size_t writes;  // completion documents sent
    bool paidAndAnnounced;
  };
  // A completion found in the store is written to the document but not paid again, as in the
  // offline row: 1 write, no payment. The supply row is newly completed by the reply itself, so it
  // is both written and paid. Basement events stay on the device, hence 0 writes although the
  // document lacks the slug.
  const Case cases[] = {
      {"neither side", "win_streak", false, false, false, false, 0, false},
      {"a fresh install whose document lists it", "win_streak", true, false, false, true, 0, false},
      {"a device completion made offline", "win_streak", false, true, false, true, 1, false},
      {"both sides", "win_streak", true, true, false, true, 0, false},
      {"a basement event only on the device", "basement_1_flash", false, true, false, true, 0, false},
      {"a supply that reached its target", "special_sale_limited", false, false, true, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    documentWrites.clear();
    completed.clear();
    auto event = Running("slug_1", c.bundle);
    event.hasCompleted = !DashboardEventsBundles::IsBasementEvent(c.bundle);
    if (c.supplyReached) {
      // The supply began at 50 and stands at 0, so the first reply already shows it at its target.
      event.counter = 0;
      event.supplyStart = 50;
    }
    service.SetEvents({event});
    // The stored record holds just the slug and the flag. The slug is what ties it to the event
    // the server sends.
    if (c.onDevice) {
      DashboardEventList stored;
      auto record = std::make_unique<DashboardEvent>();
      record->slug = "slug_1";
      record->eventCompletedByUser = true;
      stored.list.push_back(std::move(record));
      auto store = DashboardEventsStorage::Create<DashboardEventsStorage>();
      store->SaveDashboardEventsOnStorage(stored);
      store->WaitForWrites();
    }
    auto document = Document(c.inDocument ? Completed("slug_1") : Json::object());
    dxl.currentDocument = document.get();
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager->allDashboardEvents.list[0]->eventCompletedByUser, c.completed);
    EXPECT_EQ(CompletedSlugWrites().size(), c.writes);
    EXPECT_EQ(!completed.empty(), c.paidAndAnnounced);
    // The manager goes first, while the document it reads through dxl is still alive. The pointer
    // is cleared next, before the document's scope ends.
    manager.reset();
    dxl.currentDocument = nullptr;
    // Both files of the store are removed, or the next case could start with this one's completion
    // on the device.
    std::filesystem::remove(DataDir() / "dashboardEventsStorageKey.dat");
    std::filesystem::remove(DataDir() / "dashboardEventsStorageKey.bck");
    // Sticky events are handed to later subscribers too. Left in place, they would give the next
    // manager its services during Make() instead of at Announce().
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>();
  }
}

TEST_F(EventsManagerTest, TheSupplyReportCompletesAndPaysAtItsTarget) {
  // The two supplies run in opposite directions: the challenge counts up from 98 to 100, and the
  // sale counts down from 50 and stands at 40.
  auto zenith = Running("zenith_1", "zenith_orlun");
  zenith.hasCompleted = true;
  zenith.challenge = true;
  zenith.individual = false;
  zenith.counter = 98;
  zenith.supplyEnd = 100;
  auto sale = Running("sale_1", "special_sale_limited");
  sale.counter = 40;
  sale.supplyStart = 50;
  service.SetEvents({zenith, sale});
  auto document = Document(Json::object());
  dxl.currentDocument = document.get();
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  DashboardEvent* counted = manager->allDashboardEvents.list[0].get();

  // A won round of the running challenge reports the supply and adds to the player's progress.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<FakeEndGameResult>(ResultType::Won)));
  // The new counter comes back from the service, so the test pumps until both the request and its
  // reply, 98 + 1 = 99, have been seen.
  ASSERT_TRUE(PumpUntil([&] { return service.UpdateTypes().size() == 1 && counted->currentLimitedItems == 99; }));
  ASSERT_FALSE(documentWrites.empty());
  EXPECT_EQ(documentWrites.back().first, "dashboardEventsProgress");
  EXPECT_EQ(documentWrites.back().second.at("events_array").at(0).at("progress"), 1);
  EXPECT_TRUE(completed.empty());

  // The document manager has merged the contribution; the counter reaches its target.
  auto merged = Document(Json::object({{"dashboardEventsProgress", documentWrites.back().second}}));
  // The test plays the document manager here by making the last written progress the current
  // document. A collective challenge pays a player with progress only, so the payment below
  // depends on it.
  dxl.currentDocument = merged.get();
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventLimitedItems(counted));
  ASSERT_TRUE(PumpUntil([&] { return counted->eventCompletedByUser; }));
  EXPECT_EQ(counted->currentLimitedItems, 100);
  EXPECT_EQ(completed, Strings{"zenith_1"});
  // The payment is 3 Magic although the merged document shows a progress of 1, so the amount does
  // not follow the player's contribution.
  EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 3}}));

  // The sale's report goes out as the third and with a different type from the challenge's two; it
  // takes the counter from 40 to 30.
  EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventLimitedItems(manager->allDashboardEvents.list[1].get()));
  ASSERT_TRUE(PumpUntil([&] { return service.UpdateTypes().size() == 3; }));
  EXPECT_EQ(service.UpdateTypes(), (Strings{"", "", "quotient"}));
  EXPECT_EQ(service.Counter("sale_1"), 30);
}

TEST_F(EventsManagerTest, ACollectiveChallengePaysOnlyAContributor) {
  auto zenith = Running("zenith_1", "zenith_orlun");
  zenith.hasCompleted = zenith.challenge = true;
  zenith.individual = false;
  service.SetEvents({zenith});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  DashboardEvent& event = *manager->allDashboardEvents.list[0];
  // No document is set yet, which counts as no progress. The result is -1 and not 0, so callers
  // have to treat a negative reward as none.
  EXPECT_EQ(manager->GetRewardForEvent(event), -1) << "no progress yet";
  auto document = Document(Json::object(
      {{"dashboardEventsProgress",
        Json::object({{"events_array", Json::array({Json::object({{"event_slug", "zenith_1"}, {"progress", 3}})})}})}}));
  dxl.currentDocument = document.get();
  EXPECT_EQ(manager->GetChallengeEventsProgress("ZENITH_1"), 3) << "read under the lower-cased slug, as stored";
  EXPECT_EQ(manager->GetRewardForEvent(event), 3);
  // Called directly rather than through the bus, the completion pays the same 3 that
  // GetRewardForEvent() returned just before.
  manager->SetEventComplete(&event, true, true);
  EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 3}}));

  // Once the active event is no challenge, the next timer restart drops the progress document.
  service.SetEvents({Running("sale_1", "special_sale")});
  ASSERT_TRUE(Refresh());
  // The progress document belongs to challenges, and it is removed as a whole once a plain sale
  // has taken over as the active event.
  EXPECT_EQ(documentRemovals, Strings{"dashboardEventsProgress"});
}

TEST_F(EventsManagerTest, SessionsAreCountedForTheRunningActiveEvent) {
  service.SetEvents({Running("streak", "win_streak")});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  EventBus::Instance().Publish(PlayerPropertiesChannel::LoginTimesUpdated("8,12,20"));
  // The same text is published twice on purpose: each update counts as one session, whether or not
  // its value has changed.
  EventBus::Instance().Publish(PlayerPropertiesChannel::LoginTimesUpdated("8,12,20"));
  EXPECT_EQ(manager->allDashboardEvents.list[0]->sessionCountDuringActivePeriod, 2);
}

}  // namespace
}  // namespace Quenfold::EventsTest
