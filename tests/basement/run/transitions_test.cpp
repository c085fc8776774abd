/*
 * Checks when a basement run begins and ends as the events list changes. ListedEvents plays the
 * events manager; a test edits it and then announces it on the bus, and the transitions decide
 * whether the run goes on. Enter() brings a run inside, News() announces the list and lets a frame
 * pass, and moves records the transitions announced, true for in and false for out. Leaving clears
 * the stored run and may start the tutorial over.
 */
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_channel.h"
#include "basement/basement_fixture.h"
#include "basement/board/basement_tutorial.h"
#include "basement/run/basement_transitions.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_events_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/shuffle_id_usage_channel.h"
#include "support/fake_ftue_storage.h"

namespace {

using namespace BasementTesting;
using Status = DashboardEvent::Status;

// The events list as the events manager holds it: the events listed with their statuses, the one
// shown first, and whether the server answered this session.
class ListedEvents : public Events {
 public:
  // Adds an event at the same index in listed and statuses, which must stay in step. The events
  // are held by pointer, so the returned reference stays valid while the list grows.
  DashboardEvent& List(const std::string& bundle, const std::string& slug, Status eventStatus) {
    listed.push_back(std::make_unique<DashboardEvent>());
    DashboardEvent& event = *listed.back();
    event.functionalityBundle = bundle;
    event.slug = slug;
    statuses.push_back(eventStatus);
    return event;
  }
  // Takes the index in the order of the List calls.
  void Show(std::size_t index) { shown = static_cast<int>(index); }
  const DashboardEvent* GetActiveEvent() const override {
    return shown >= 0 ? listed[static_cast<std::size_t>(shown)].get() : nullptr;
  }
  // Needs an event to be shown, since shown is the index used here.
  Status GetActiveEventStatus() const override { return statuses[static_cast<std::size_t>(shown)]; }
  const DashboardEvent* FindEvent(std::string_view slug) const override {
    for (const auto& event : listed) {
      if (event->slug == slug) return event.get();
    }
    return nullptr;
  }
  Status GetStatusOf(const DashboardEvent& event) const override {
    for (std::size_t i = 0; i < listed.size(); ++i) {
      // Events are matched by address, so a copy of a listed event counts as Inactive.
      if (listed[i].get() == &event) return statuses[i];
    }
    return Status::Inactive;
  }
  bool ListAnsweredByServer() const override { return answered; }

  std::vector<std::unique_ptr<DashboardEvent>> listed;
  std::vector<Status> statuses;
  // -1 means that no event is shown.
  int shown = -1;
  // False plays a session in which the server has not answered, so an empty list proves nothing
  // about the events.
  bool answered = true;
};

// Records which flows were reset and which finished flags were set.
class TutorialSteps : public FakeFtueStorage {
 public:
  void Reset(std::string_view flow) override { resets.emplace_back(flow); }
  void SetFinished(bool value, std::string_view) override { finished.push_back(value); }
  std::vector<std::string> resets;
  std::vector<bool> finished;
};

// The real transitions over a started storage, with the events list, the cloud manager and the
// tutorial storage announced, and the moves in and out recorded.
class BasementTransitionsTest : public BasementTest {
 protected:
  BasementTransitionsTest() {
    Start();
    // Created after Start(), so the storage exists from the beginning.
    transitions = std::make_unique<BasementTransitions>();
    IEventBus& bus = EventBus::Instance();
    // The bus is given plain pointers to members of the fixture, which therefore have to outlive
    // the transitions.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&steps));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    bus.AddListener<BasementChannel::StartBasementTransition>(
        &records, [this](BasementChannel::StartBasementTransition& e) { moves.push_back(e.toBasement); });
    bus.AddListener<ShuffleIDUsageChannel::ShuffleIDUsageTrackingError>(&records, [this](auto&) { ++usageErrors; });
  }
  ~BasementTransitionsTest() override {
    // The transitions go before the members they were given, and the listeners go because they
    // hold this fixture.
    transitions.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&records));
  }

  // The run of the listed basement event "run-1" has begun.
  void Enter() {
    // Expects an empty list, since the new event is shown as index 0. Tests that enter again
    // replace the list first.
    list.List("basement_1_flash", "run-1", Status::Active).repeatFTUE = true;
    list.Show(0);
    Announce();
    // The slug is copied before the move, so the run knows which event it belongs to.
    transitions->SetBasementSlugAndType();
    transitions->StartTransitionToBasement();
    // The move in is dropped from the record, so tests see only what follows.
    moves.clear();
  }
  void Announce() { EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&list)); }
  // The end check runs a frame after the news.
  void News() {
    Announce();
    Step(1);
  }
  bool Inside() const { return transitions->IsTransitionToBasementComplete(); }

  ListedEvents list;
  TutorialSteps steps;
  BasementTutorial tutorial;
  std::unique_ptr<BasementTransitions> transitions;
  std::vector<bool> moves;
  int usageErrors = 0;
};

TEST_F(BasementTransitionsTest, EnteringCopiesTheEventAndMovesInOnce) {
  // The flag is false and the read below has a default of true, so false can only come from the
  // stored setting.
  list.List("basement_2_slow", "run-1", Status::Active).repeatFTUE = false;
  list.Show(0);
  Announce();
  // An announced event does not start the run by itself.
  EXPECT_FALSE(Inside());
  transitions->SetBasementSlugAndType();
  EXPECT_EQ(storage->GetEventSlug(), "run-1");
  transitions->StartTransitionToBasement();
  transitions->StartTransitionToBasement();
  // The second call finds the run already inside and announces no second move.
  EXPECT_EQ(moves, std::vector<bool>{true});
  EXPECT_TRUE(Inside());
  EXPECT_EQ(storage->GetEventType(), BasementPlayerStorage::EventType::Slow);
  EXPECT_EQ(storage->GetEventSkin(), BasementPlayerStorage::EventSkin::Basement);
  EXPECT_EQ(storage->GetEventUpgradeStyle(), BasementPlayerStorage::UpgradeStyle::Scraps);
  EXPECT_FALSE(QFPlayerPrefs::GetPref(BasementTransitions::kRepeatFtueKey, true));
  // The storage answers the move with the first best floor.
  EXPECT_EQ(bestFloors, std::vector<int>{1});
}

TEST_F(BasementTransitionsTest, TheRunLeavesOnlyOnNewsOfItsOwnEvent) {
  struct Case {
    const char* name;
    std::function<void(ListedEvents&)> news;
    bool leaves;
  };
  // The run follows its own event by slug, not the one shown: a win streak listed first changes
  // nothing until run-1 itself has finished. An empty list ends the run when the server answered,
  // but not offline.
  const Case cases[] = {
      {"its event runs on", [](ListedEvents&) {}, false},
      {"another basement event took over",
       [](ListedEvents& l) {
         l.List("basement_1_quick", "run-2", Status::Active);
         l.Show(1);
       },
       true},
      {"its event ended unseen", [](ListedEvents& l) { l.statuses[0] = Status::PostEvent; }, true},
      {"its event finished while another is shown",
       [](ListedEvents& l) {
         l.statuses[0] = Status::Finished;
         l.List("win_streak", "streak", Status::Active);
         l.Show(1);
       },
       true},
      {"another event listed first",
       [](ListedEvents& l) {
         l.List("win_streak", "streak", Status::Active);
         l.Show(1);
       },
       false},
      {"its event gone from the server's list",
       [](ListedEvents& l) {
         l.listed.clear();
         l.statuses.clear();
         l.shown = -1;
       },
       true},
      {"a list left empty offline",
       [](ListedEvents& l) {
         l.listed.clear();
         l.statuses.clear();
         l.shown = -1;
         l.answered = false;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied in place, so the address announced on the bus stays the same and run-1
    // gets index 0 again.
    list = ListedEvents();
    Enter();
    c.news(list);
    News();
    EXPECT_EQ(!Inside(), c.leaves);
    EXPECT_EQ(moves, c.leaves ? std::vector<bool>{false} : std::vector<bool>{});
    // Leaving reports one shuffle id usage error and staying reports none. The counter is set back
    // by hand, since Enter clears just the moves.
    EXPECT_EQ(usageErrors, c.leaves ? 1 : 0);
    usageErrors = 0;
    if (c.leaves) {
      EXPECT_TRUE(storage->cleared);
    }
  }
}

TEST_F(BasementTransitionsTest, ARunWithoutASlugLeavesWithoutABasementEvent) {
  Enter();
  // run-1 is still listed, but without a slug the run cannot be matched to it. With no event shown
  // either, the run ends.
  storage->SetEventSlug("");
  list.shown = -1;
  News();
  EXPECT_FALSE(Inside());
}

TEST_F(BasementTransitionsTest, ASeenEventInItsPostPeriodWaitsForItsPopupToClose) {
  Enter();
  // An event the player has seen delays the exit. The same status without this flag ends the run
  // at once, as in the case "its event ended unseen".
  list.listed[0]->activeSeen = true;
  list.statuses[0] = Status::PostEvent;
  News();
  EXPECT_TRUE(Inside());
  // The flag marks an exit that is waiting, and it is cleared once the exit has happened.
  EXPECT_TRUE(transitions->resetOrlun);
  IEventBus& bus = EventBus::Instance();
  // The closing of another popup must not trigger the exit; the run waits for the event's own
  // screen.
  bus.Publish(NavigationChannel::AutoClose(std::make_shared<BasementNavigationChannel::TutorialPopup>()));
  EXPECT_TRUE(Inside());
  bus.Publish(NavigationChannel::AutoClose(std::make_shared<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen>()));
  EXPECT_FALSE(Inside());
  EXPECT_FALSE(transitions->resetOrlun);
}

TEST_F(BasementTransitionsTest, LeavingStartsTheTutorialOverOnlyWhenTheEventRepeatsIt) {
  struct Case {
    const char* name;
    bool eventKnown;
    bool repeat;
    bool startsOver;
  };
  // The event's flag decides while the event is shown. With neither an event nor a stored setting,
  // the tutorial starts over by default.
  const Case cases[] = {
      {"repeated", true, true, true},
      {"not repeated", true, false, false},
      {"no event known and no setting stored", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::DeletePref(BasementTransitions::kRepeatFtueKey);
    list = ListedEvents();
    Enter();
    // Enter stored the setting as true, so the "not repeated" case also shows that the event's
    // present flag wins over the stored one.
    list.listed[0]->repeatFTUE = c.repeat;
    if (!c.eventKnown) {
      // Deleted a second time because Enter has just written it.
      QFPlayerPrefs::DeletePref(BasementTransitions::kRepeatFtueKey);
      list.shown = -1;
    }
    // A step stored after entering shows whether leaving wipes the tutorial's progress.
    QFPlayerPrefs::SetPref(BasementTutorial::kPowerStepKey, 2);
    steps.resets.clear();
    steps.finished.clear();
    transitions->StartTransitionFromBasement();
    EXPECT_EQ(steps.resets, c.startsOver ? std::vector<std::string>{"basement"} : std::vector<std::string>{});
    // The single false marks the tutorial as not finished, so it can run again.
    EXPECT_EQ(steps.finished, c.startsOver ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(QFPlayerPrefs::HasKey(BasementTutorial::kPowerStepKey), !c.startsOver);
  }
}

TEST_F(BasementTransitionsTest, ARunBegunAfterTheLastWasClearedReachesTheCloud) {
  std::unique_ptr<DXLDocument> document = CloudDocument(std::nullopt);
  cloud.currentDocument = document.get();
  Enter();
  transitions->StartTransitionFromBasement();
  EXPECT_TRUE(storage->cleared);
  // A cleared run sends nothing to the cloud. Beginning a new run has to lift that stop, or floor
  // 4 below would never arrive.
  transitions->StartTransitionToBasement();
  // Copies made while entering are dropped, so the one checked below comes from SendDataToDXL.
  copies.clear();
  storage->SetRound(4);
  storage->SendDataToDXL();
  ASSERT_FALSE(copies.empty());
  EXPECT_EQ(copies.back()["floor"], 4);
  // The document dies with this scope while the fixture's cloud lives on, so the pointer is taken
  // back first.
  cloud.currentDocument = nullptr;
}

TEST_F(BasementTransitionsTest, WithoutAStorageNothingMoves) {
  // The transitions outlive the storage here. Their calls must do nothing, and the run must count
  // as not inside.
  storage.reset();
  EXPECT_FALSE(transitions->IsTransitionToBasementComplete());
  transitions->SetBasementSlugAndType();
  transitions->SetTransitionToBasementComplete();
  EXPECT_FALSE(transitions->IsTransitionToBasementComplete());
}

}  // namespace
