/*
 * Tests the event label shown in the round view: when it appears, what it says, which countdown it
 * follows and what a press opens. Most tests drive the attacher through bus messages such as round
 * start, status change and refreshed list, wait for the holder's animation with Settle(), and read
 * the slot with Shown(). Others spawn a label straight from the object pool and call Init(), which
 * checks its texts and clicks without the attacher. Run() creates the single active event, and the
 * fake events manager supplies it together with the rules stored per bundle.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basement/basement_channel.h"
#include "board/cards/light_card.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "events/dashboard_event_internal_manager.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/labels/dashboard_event_label.h"
#include "events/labels/dashboard_event_label_attacher.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/object_pool.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"

namespace Quenfold::DashboardEvents {
namespace {

using Status = DashboardEvent::Status;
using platform::SceneObject;
using Strings = std::vector<std::string>;

// Rules with a fixed progress, as every challenge bundle's manager reports it.
class FixedProgress : public IDashboardEventInternalManager {
 public:
  // Current and required progress are fixed at construction; with 2 and 5 a label reads "2 / 5
  // ROUNDS_TEXT".
  FixedProgress(std::string bundle, int current, int required) : bundle_(std::move(bundle)), current_(current), required_(required) {}
  void AddListeners() override {}
  void RemoveListeners() override {}
  std::string GetManagerEventBundle() override { return bundle_; }
  int GetCurrentProgress() override { return current_; }
  int GetRequiredProgress() override { return required_; }

 private:
  std::string bundle_;
  int current_, required_;
};

// Replaces the treasure hunt's state with two flags, so the label's title can be checked without
// playing to a floor.
class HuntOnFloors : public TheTreasureHuntEventManager {
 public:
  void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard&) override {}
  bool IsChallengeStarted() const override { return started; }
  bool IsChallengeFloorEqualToCurrent() const override { return onTarget; }
  int GetChallengeFloorTarget() const override { return 12; }
  bool started = false;
  bool onTarget = false;
};

// One active event and its rules, as the events manager answers for them.
class LabelEvents : public DashboardEventsManager {
 public:
  // Bundles without an entry get null, which is how tests cover a label that has no rules to ask.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    const auto found = rules.find(std::string(bundle));
    return found != rules.end() ? found->second.get() : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  // One bundle at most has an action button. With the empty default, none of the bundles used here
  // matches.
  bool HasActionButton(std::string_view bundle) const override { return bundle == actionBundle; }
  std::unique_ptr<DashboardEvent> event;
  std::map<std::string, std::unique_ptr<IDashboardEventInternalManager>> rules;
  std::string actionBundle;
};

// The round view's title holder with its attacher, on the real slot manager and the game's label
// templates; the clock is the test clock.
class EventLabelsTest : public Testing::NavigationTest {
 protected:
  // The label feature is added to the bundle before the scene is built, since the build works from
  // that bundle. The events manager is announced last, after the attacher has had a frame, so it
  // arrives at an attacher that is already set up.
  EventLabelsTest() {
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      if (feature->slug == DashboardEventLabelAttacher::kFeatureSlug) bundle->features.push_back(feature);
    }
    BuildNavigationScene();
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    // Stores the screen's runtime type name. Its exact spelling depends on the compiler, so tests
    // search it for the class name and do not compare the whole string.
    bus().AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open& e) {
      journal->push_back(std::string("Open:") + typeid(*e.screen).name());
    });
    bus().AddListener<DashboardEventsChannel::EventLabelPressed>(&heard, [this](auto&) { journal->push_back("Pressed"); });
    view = platform::CreateUiObject("RoundView", scaler->GetScaledHolder());
    attacher = DashboardEventLabelAttacher::BuildHolder(view);
    Step();
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  }
  // Removes the listeners by the address of heard, the key they were added under. The clock is
  // unregistered before the member that owns it is destroyed.
  ~EventLabelsTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(&heard));
    TimestampManager::SetInstance(nullptr);
  }

  // An Active event of that bundle whose card the player has seen, with its countdown.
  DashboardEvent& Run(const std::string& bundle, bool challenge = false) {
    // Replaces the previous event, which destroys it and its countdown. References from an earlier
    // Run() are invalid from here on, and a label still showing the old event needs a message to
    // pick up the new one.
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    event.startDateTime = kDefaultUnixTime - 60;
    event.endDateTime = event.startDateTime + 48 * 3600;
    event.titleLabel = true;
    event.isChallenge = challenge;
    event.activeSeen = true;
    event.endingLimitedItems = 100;
    event.countdown = std::make_unique<SmarterCountdown>("event", std::nullopt);
    // Sets the length but does not start the countdown; tests that need a running one call
    // StartCount() themselves.
    event.countdown->countToSeconds = 3600;
    return event;
  }
  // Shown() can be read right after this, because it already waits for the label to be brought in.
  void StartRound() {
    bus().Publish(GameChannel::StartGame({}, nullptr, nullptr));
    Settle();
  }
  // The holder's animations end: half a second of frames.
  void Settle() {
    for (int i = 0; i < 40; ++i) Step();
  }
  // The name of the label the slot shows (its text after a colon), "" for none.
  std::string Shown() {
    // Looks up the slot by path on each call, so the answer reflects the scene and not the
    // attacher's own bookkeeping.
    SceneObject* slot = view->Find(std::string("EventTitleHolder/") + DashboardEventLabelAttacher::kDefaultSlot);
    for (const auto& child : slot->Children()) {
      // Skips inactive children, so a label that is hidden but still attached counts as not shown.
      if (!child->ActiveSelf()) continue;
      // A challenge label shows its progress, the other its title.
      if (auto* challenge = child->GetComponent<DashboardEventChallengeLabel>()) {
        return child->Name() + ":" + challenge->progressText.Get()->GetText();
      }
      auto* label = child->GetComponent<DashboardEventLabel>();
      return child->Name() + ":" + (label != nullptr ? label->text.Get()->GetText() : "");
    }
    return "";
  }
  // The alpha belongs to the holder, not the label. A label can be attached and active while the
  // holder is still transparent, so some tests check both.
  float HolderAlpha() const {
    return view->Find("EventTitleHolder")->GetComponent<platform::CanvasGroup>()->Alpha();
  }
  // Returns the attached label even when the holder is not brought in, or null when nothing is
  // attached.
  DashboardEventLabel* Label() {
    SceneObject* label = attacher->eventLabelContainer.Get();
    return label != nullptr ? label->GetComponent<DashboardEventLabel>() : nullptr;
  }
  // Sends a message that carries the current event and waits out the animation. Message has to be
  // constructible from an event pointer.
  template <class Message>
  void Hear() {
    bus().Publish(Message(events.event.get()));
    Settle();
  }
  void StatusChanged() {
    bus().Publish(DashboardEventsChannel::EventStatusChanged(events.event.get()));
    Settle();
  }

  int heard = 0;
  std::unique_ptr<TimestampManager> timestamps;
  LabelEvents events;
  SceneObject* view = nullptr;
  DashboardEventLabelAttacher* attacher = nullptr;
};

// Each row changes one or two conditions of an event that would otherwise show. Completion hides a
// challenge but not a plain event, which is why it appears in two rows.
TEST_F(EventLabelsTest, ALabelShowsDuringRoundsForAnActiveEventThePlayerHasSeen) {
  struct Case {
    const char* name;
    bool challenge, titleLabel, activeSeen, completed;
    std::int64_t startFromNow;
    const char* shown;
  };
  const Case cases[] = {
      {"plain", false, true, true, false, -60, "DefaultEventTitleLabel:ZENITH_ORLUN"},
      {"challenge", true, true, true, false, -60, "ChallengeEventTitleLabel:7/100 FLOORS_TEXT"},
      {"no title label", false, false, true, false, -60, ""},
      {"card not seen", false, true, false, false, -60, ""},
      {"challenge completed", true, true, true, true, -60, ""},
      {"completed, no challenge", false, true, true, true, -60, "DefaultEventTitleLabel:ZENITH_ORLUN"},
      {"not yet Active", false, true, true, false, 3600, ""},
  };
  for (const Case& c : cases) {
    // Removes the event before ending the round, so the previous row's label is gone and cannot be
    // mistaken for this row's result.
    events.event.reset();
    bus().Publish(GameChannel::BeforeStopGame());
    Settle();
    DashboardEvent& event = Run("zenith_orlun", c.challenge);
    // With the limit of 100 set by Run(), this gives "7/100 FLOORS_TEXT" in the challenge row. The
    // plain rows ignore it.
    event.currentLimitedItems = 7;
    event.titleLabel = c.titleLabel;
    event.activeSeen = c.activeSeen;
    event.eventCompletedByUser = c.completed;
    // In the last row the start is one hour ahead and the pre-event period is 24 hours, so the
    // event has been announced but is not Active yet.
    event.startDateTime = kDefaultUnixTime + c.startFromNow;
    event.preEventDurationInHours = 24;
    EXPECT_EQ(Shown(), "") << c.name << ": nothing before the round";
    StartRound();
    EXPECT_EQ(Shown(), c.shown) << c.name;
    if (*c.shown != '\0') {
      EXPECT_FLOAT_EQ(HolderAlpha(), 1.0f) << c.name << ": brought in";
    }
  }
}

// The event is active the whole time, yet the label depends on the rules' own countdown for the
// current set.
TEST_F(EventLabelsTest, ASpeedClimberShowsItsLabelOnlyWhileItsSetCountdownRuns) {
  Run("speed_climber", true);
  auto climber = std::make_unique<SpeedClimberDashboardEventManager>();
  SpeedClimberDashboardEventManager* rules = climber.get();
  events.rules["speed_climber"] = std::move(climber);
  StartRound();
  EXPECT_EQ(Shown(), "") << "no set runs";

  // The round is already running, so the new set needs the explicit try-show message below before
  // the label looks at it.
  rules->eventCountdown = std::make_unique<SmarterCountdown>("set", std::nullopt);
  SmarterCountdown& set = *rules->eventCountdown;
  set.countToSeconds = 600;
  set.StartCount();
  // These two wins are the 2 in the expected progress text.
  rules->numberOfWins = 2;
  Hear<DashboardEventsChannel::DashboardEventTryShowLabel>();
  EXPECT_EQ(Shown(), "ChallengeEventTitleLabel:2 / -1 ROUNDS_TEXT");
  auto* label = dynamic_cast<DashboardEventChallengeLabel*>(Label());
  ASSERT_NE(label, nullptr);
  // The event has a countdown of its own, so comparing addresses shows which of the two the label
  // follows.
  EXPECT_EQ(label->eventCounter, &set) << "the time left is the set's";
  Hear<DashboardEventsChannel::DashboardEventHideLabel>();
  EXPECT_EQ(Shown(), "") << "hidden without looking again";
}

// Walks one running round through completion, a replaced event and the round's end, so each step
// starts from the state the previous one left.
TEST_F(EventLabelsTest, TheLabelGoesWhenTheEventChangesAndTheNextOneComesIn) {
  DashboardEvent& event = Run("win_streak", true);
  events.rules["win_streak"] = std::make_unique<FixedProgress>("win_streak", 3, 10);
  StartRound();
  ASSERT_EQ(Shown(), "ChallengeEventTitleLabel:3 / 10 ROUNDS_TEXT");

  event.eventCompletedByUser = true;
  StatusChanged();
  EXPECT_EQ(Shown(), "") << "a completed challenge loses its label";
  EXPECT_FLOAT_EQ(HolderAlpha(), 0.0f);
  // A refreshed list makes the attacher look again. The event is still completed, so the label
  // must not return.
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  Settle();
  EXPECT_EQ(Shown(), "") << "and it stays away for the same event";

  // The new event has a different bundle and is not completed, so the same message that removed
  // the last label now brings one in.
  Run("the_elevator");
  StatusChanged();
  EXPECT_EQ(Shown(), "DefaultEventTitleLabel:THE_ELEVATOR");
  Run("multiboost");
  StatusChanged();
  EXPECT_EQ(Shown(), "DefaultEventTitleLabel:MULTIBOOST") << "another bundle swaps the label";
  EXPECT_EQ(attacher->lastActiveEventFuntionalityBundle, "multiboost");

  bus().Publish(GameChannel::BeforeStopGame());
  Settle();
  EXPECT_EQ(Shown(), "") << "the round's end takes it down";
  // The event is still active here and would show during a round, so an empty slot means the
  // attacher respects the round's end.
  StatusChanged();
  EXPECT_EQ(Shown(), "") << "and nothing shows between rounds";
  // A count of zero means the plain labels went back to the pool and were not just hidden. Both
  // the elevator's and multiboost's labels came from this template.
  EXPECT_EQ(platform::ObjectPool::Instance().SpawnedCount("DashboardEventPopup/default/DefaultEventTitleLabel"), 0);
}

TEST_F(EventLabelsTest, ClosingTheExtendedMenuRefreshesTheLabel) {
  DashboardEvent& event = Run("the_elevator");
  // The flag is changed on the event directly, here and below, and no message announces it. The
  // attacher therefore learns about it only when something makes it look again.
  event.activeSeen = false;
  StartRound();
  ASSERT_EQ(Shown(), "");
  event.activeSeen = true;
  bus().Publish(NavigationChannel::AutoClose(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
  Settle();
  EXPECT_EQ(Shown(), "") << "another screen's close changes nothing";
  // Closing this screen is what triggers the second look; activeSeen was already true when the
  // other screen closed.
  bus().Publish(NavigationChannel::AutoClose(
      std::make_shared<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>(QFScreen::ScreenType::Modal)));
  Settle();
  EXPECT_EQ(Shown(), "DefaultEventTitleLabel:THE_ELEVATOR");
}

// The treasure hunt goes through three titles: its own name before the challenge starts, the floor
// to reach once it has started, and the search for the key when the current floor is the target.
TEST_F(EventLabelsTest, TheTitleNamesTheInventoryOrTheTreasureHuntsGoal) {
  struct Case {
    const char* bundle;
    bool started, onTarget;
    const char* title;
  };
  for (const Case& c : {Case{"basement_1_quick", false, false, "INVENTORY"},
                        Case{"the_treasure_hunt", false, false, "THE_TREASURE_HUNT"},
                        Case{"the_treasure_hunt", true, false, "REACH_FLOOR_TEXT"},
                        Case{"the_treasure_hunt", true, true, "TREASURE_HUNT_FIND_KEY_TEXT"},
                        Case{"magic_almighty", false, false, "MAGIC_ALMIGHTY"}}) {
    DashboardEvent& event = Run(c.bundle);
    auto hunt = std::make_unique<HuntOnFloors>();
    hunt->started = c.started;
    hunt->onTarget = c.onTarget;
    // The hunt rules are stored for every row, including the two bundles that are not a hunt,
    // whose titles must not be affected by them.
    events.rules["the_treasure_hunt"] = std::move(hunt);
    SceneObject* made = platform::ObjectPool::Instance().Spawn("DashboardEventPopup/default/DefaultEventTitleLabel");
    auto* label = made->GetComponent<DashboardEventLabel>();
    label->Init(&event);
    EXPECT_EQ(label->text.Get()->GetText(), c.title) << c.bundle;
    // The label is released before the next row's Run() destroys the event it was initialised
    // with.
    label->ReleaseObject();
  }
}

// The numbers tell the sources apart: 40 and 100 come from the event's limited items, while 2 and
// 5 come from the rules. The winter text is a bare key with no numbers of its own.
TEST_F(EventLabelsTest, ProgressTextFollowsTheBundle) {
  struct Case {
    const char* bundle;
    bool rules;
    const char* progress;
  };
  const Case cases[] = {
      {"zenith_orlun", false, "40/100 FLOORS_TEXT"},
      {"speed_climber", true, "2 / 5 ROUNDS_TEXT"},
      {"win_streak", true, "2 / 5 ROUNDS_TEXT"},
      {"win_streak", false, ""},
      {"xpromo_challenge_crv_orl", true, "2 / 5 FLOORS_TEXT"},
      {"special_sale_limited", false, "40 PACKAGES_TEXT"},
      {"winter_holidays", true, "WINTER_HOLIDAY_EVENT_PROGRESS"},
      {"winter_holidays", false, ""},
  };
  for (const Case& c : cases) {
    DashboardEvent& event = Run(c.bundle, true);
    event.currentLimitedItems = 40;
    // Drops the rules of the previous row. Without this the second win_streak row would still find
    // rules and show "2 / 5 ROUNDS_TEXT" where an empty text is expected.
    events.rules.clear();
    if (c.rules) events.rules[c.bundle] = std::make_unique<FixedProgress>(c.bundle, 2, 5);
    SceneObject* made = platform::ObjectPool::Instance().Spawn("DashboardEventPopup/default/ChallengeEventTitleLabel");
    auto* label = made->GetComponent<DashboardEventChallengeLabel>();
    label->Init(&event);
    EXPECT_EQ(label->progressText.Get()->GetText(), c.progress) << c.bundle << (c.rules ? "" : " without rules");
    label->ReleaseObject();
  }
  DashboardEvent& elevator = Run("the_elevator", true);
  auto* label = platform::ObjectPool::Instance()
                    .Spawn("DashboardEventPopup/default/ChallengeEventTitleLabel")
                    ->GetComponent<DashboardEventChallengeLabel>();
  // A bundle with no progress text makes Init() throw, which differs from win_streak without
  // rules, where the text is just empty. ADD_FAILURE() runs only if nothing was thrown.
  try {
    label->Init(&elevator);
    ADD_FAILURE() << "a bundle without progress has no challenge label";
  } catch (const NotImplementedException& error) {
    EXPECT_STREQ(error.what(), "Progress label not implemented for the_elevator!");
  }
  // The label was spawned before Init() threw, so it still has to go back to the pool.
  label->ReleaseObject();
}

// Here the same exception is raised inside the attacher. It must end up in the log, and the
// half-prepared label must stay invisible.
TEST_F(EventLabelsTest, AChallengeWithoutProgressTextStaysOutAndAChallengeWithoutCountdownHides) {
  Run("the_elevator", true);
  // The capture starts before the round, because the exception is logged while the label is being
  // attached.
  platform::LogSink::Capture logs;
  StartRound();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "Progress label not implemented for the_elevator!"));
  ASSERT_NE(Label(), nullptr) << "it stays attached";
  EXPECT_FLOAT_EQ(HolderAlpha(), 0.0f) << "but is not brought in";

  DashboardEvent event = *events.event;
  // The bundle is switched to one whose missing rules give an empty progress text, so Init() does
  // not throw and gets as far as the missing countdown.
  event.functionalityBundle = "win_streak";
  auto* label = platform::ObjectPool::Instance()
                    .Spawn("DashboardEventPopup/default/ChallengeEventTitleLabel")
                    ->GetComponent<DashboardEventChallengeLabel>();
  label->Init(&event);
  EXPECT_FALSE(label->GetSceneObject()->ActiveSelf()) << "a copy has no countdown";
}

TEST_F(EventLabelsTest, TheTimeLeftFollowsTheEventsCountdownUntilReleased) {
  DashboardEvent& event = Run("win_streak", true);
  events.rules["win_streak"] = std::make_unique<FixedProgress>("win_streak", 1, 10);
  // 10920 seconds, or 3 hours and 2 minutes, is well above the 10 minutes of the later countdown,
  // so the two are written in different units.
  event.countdown->countToSeconds = 3 * 3600 + 120;
  event.countdown->StartCount();
  StartRound();
  auto* label = dynamic_cast<DashboardEventChallengeLabel*>(Label());
  ASSERT_NE(label, nullptr);
  const std::string first = label->timerText.Get()->GetText();
  EXPECT_TRUE(first.ends_with(" LEFT_TEXT")) << first;
  EXPECT_NE(first, " LEFT_TEXT") << "the time shows";
  // This count includes the label's own subscription and serves as the baseline for the
  // comparisons below.
  const std::size_t listeners = event.countdown->StepChanged.size();

  // A refreshed list: the same event anew, the old one and its countdown gone.
  DashboardEvent& fresh = Run("win_streak", true);
  // Ten minutes, so the text uses the minute and second keys expected further down.
  fresh.countdown->countToSeconds = 600;
  fresh.countdown->StartCount();
  // The old countdown no longer exists at this point, and no frame is run before this message, so
  // the label changes over before the next tick.
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  Settle();
  ASSERT_EQ(Label(), label) << "the same label stays";
  EXPECT_EQ(label->eventCounter, fresh.countdown.get()) << "it follows the new countdown";
  // An equal count means the label subscribed once to the new countdown, just as it had to the
  // first one.
  EXPECT_EQ(fresh.countdown->StepChanged.size(), listeners);
  EXPECT_EQ(label->timerText.Get()->GetText(), "COUNT_SHORT_MIN COUNT_SHORT_SEC LEFT_TEXT") << "minutes and seconds of the new one";

  bus().Publish(GameChannel::BeforeStopGame());
  Settle();
  // One listener fewer than the baseline: the label's own subscription is gone, while the others
  // stay.
  EXPECT_EQ(fresh.countdown->StepChanged.size(), listeners - 1) << "a released label stops listening";
  EXPECT_EQ(label->eventCounter, nullptr);
}

// Sends the end of a light card's animation for four light types and looks at the label in
// mid-pulse and again at rest.
TEST_F(EventLabelsTest, LightCardsOtherThanBatteriesPulseTheLabel) {
  Run("basement_1_quick");
  StartRound();
  DashboardEventLabel* label = Label();
  ASSERT_NE(label, nullptr);
  struct Case {
    BoardV2::LightCard::LightType type;
    bool pulses;
  };
  for (const Case& c : {Case{BoardV2::LightCard::LightType::Battery, false}, Case{BoardV2::LightCard::LightType::Lamp, true},
                        Case{BoardV2::LightCard::LightType::Charger, true},
                        Case{BoardV2::LightCard::LightType::Generator, true}}) {
    BoardV2::LightCard card(nullptr, 1);
    card.lightType = c.type;
    bus().Publish(BasementChannel::LightCardObjectAnimationEnd(&card));
    // Settling here would miss the pulse, because the scale is back at 1 by then.
    for (int i = 0; i < 9; ++i) Step();  // about the pulse's middle
    const float scale = label->GetSceneObject()->GetTransform().LocalScale().x;
    // Scale and glow are both compared with the expectation, so the Battery row fails if either
    // one moves and the other rows fail if either one stays still.
    EXPECT_EQ(scale > 1.05f, c.pulses) << static_cast<int>(c.type) << " at " << scale;
    EXPECT_EQ(label->glow.Get()->GetColor().a > 0.5f, c.pulses) << static_cast<int>(c.type);
    // Lets the pulse finish, so the next row starts from scale 1 and cannot pass on what is left
    // of this one.
    Settle();
    EXPECT_FLOAT_EQ(label->GetSceneObject()->GetTransform().LocalScale().x, 1.0f);
  }
}

// The rows fix an order of choice: the action button wins even when the event also has a popup,
// then comes the popup, and the extended menu is the fallback.
TEST_F(EventLabelsTest, APressOpensTheEventsActionItsPopupOrTheExtendedMenu) {
  struct Case {
    const char* bundle;
    bool action, popup;
    const char* opened;
  };
  for (const Case& c : {Case{"special_sale", true, true, "MagicShopMetaScreen"},
                        Case{"basement_1_quick", true, false, "InventoryScreen"},
                        Case{"the_elevator", false, true, "DashboardEventPopupScreen"},
                        Case{"the_elevator", false, false, "ExtendedMenuScreen"}}) {
    DashboardEvent& event = Run(c.bundle);
    event.activeEventPopup = c.popup;
    events.actionBundle = c.action ? c.bundle : "";
    SceneObject* made = platform::ObjectPool::Instance().Spawn("DashboardEventPopup/default/DefaultEventTitleLabel");
    auto* label = made->GetComponent<DashboardEventLabel>();
    label->Init(&event);
    journal->clear();
    label->OnClick();
    // Exactly two entries: the press is announced first and then one screen is opened.
    ASSERT_EQ(journal->size(), 2u) << c.bundle;
    EXPECT_EQ((*journal)[0], "Pressed");
    EXPECT_NE((*journal)[1].find(c.opened), std::string::npos) << (*journal)[1];
    label->ReleaseObject();
    // Without clearing, the first click's entries would still be there and the check on the
    // released label could not tell the clicks apart.
    journal->clear();
    label->OnClick();
    EXPECT_TRUE(journal->empty()) << "a released label takes no press";
  }
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
